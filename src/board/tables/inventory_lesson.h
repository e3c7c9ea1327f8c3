#pragma once

/// The inventory's lesson, as the inventory tells it what the player has done: one who has found
/// the inventory by himself needs no lesson on it. The lessons provide it.
class IInventoryLesson {
public:
    virtual ~IInventoryLesson() = default;

    /// The step that the lesson has reached; 0 before it has begun.
    virtual int step() const = 0;
    /// Ends the lesson, unless it has ended.
    virtual void finish() = 0;
};

#pragma once

/// The main board in the player record, for the grants that may pay into it: a reward or a
/// purchase that brings items would find nowhere to put them in a record that lacks the board. The
/// economy knows no board, so the roof provides it.
class IMainBoardRecord {
public:
    virtual ~IMainBoardRecord() = default;
    /// Puts the main board into the record, unless it is there.
    virtual void ensureSaved() = 0;
};

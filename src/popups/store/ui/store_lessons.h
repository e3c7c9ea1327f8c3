#pragma once

class GameStorePopUp;

/// The lesson that leads to the store, which goes on in it once the store has come to rest. The
/// lessons answer it, wired by the roof, so that the store and the board's lessons that lead to it
/// do not include each other.
class IStoreLessons {
public:
    virtual ~IStoreLessons() = default;

    /// False unless the lesson is at that stage.
    virtual bool continueShopLesson(GameStorePopUp& store) const = 0;
};

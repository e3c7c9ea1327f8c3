#pragma once

#include "tutorials/ui/board/merge_level_tutorial.h"

class GameStorePopUp;
class InventoryPopUp;

// Lessons that begin on the board and go on in a pop-up. The tutorial's step hands them over.

/// Storing an item, and opening the inventory.
class MergeTutorial_Inventory final : public MergeLevelTutorial {
public:
    /// The steps of the tutorial.
    static constexpr int STORING = 2;
    static constexpr int TAKING_BACK = 3;

    using MergeLevelTutorial::MergeLevelTutorial;
    /// Goes on in the pop-up, which has come to rest, if the tutorial is that far.
    static void continueIn(InventoryPopUp& popUp, MergeGameRunner& gameRunner);

private:
    void onStart() override;
    void askToStore();
    void askToOpen();

    std::optional<Point> cell_;
};

/// The way to the store, and the free item that waits there.
class MergeTutorial_Shop final : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;
    /// Goes on in the store, which has come to rest; false if the tutorial is not at that stage.
    static bool continueIn(GameStorePopUp& store);

private:
    void onStart() override;
};

#pragma once

#include "tutorials/ui/board/merge_level_tutorial.h"

struct MergeCell;

/// Points at a pig on the main board until the player taps it and its crystals go into the bank.
/// The bank takes every pig off the main board, so no board offers this lesson today.
class Tutorial_CollectPiggyCrystals final : public MergeLevelTutorial {
public:
    Tutorial_CollectPiggyCrystals(MergeGameRunner& gameRunner, Point piggyCell);

    /// The pig whose crystals the player collects.
    static const MergeItem* piggyItem();

private:
    void onStart() override;
    void showPiggyItem();
    void onCollected(const MergeCell& cell);

    Point piggyCell_;
};

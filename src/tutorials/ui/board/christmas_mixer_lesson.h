#pragma once

#include "tutorials/ui/board/merge_level_tutorial.h"

/// One hint on the main board during the Christmas event: a hand on the sled, which asks for items
/// and gives lollipops for them. It ends at the player's first tap on any cell, or on skip.
class MergeTutorial_ChristmasMixer final : public MergeLevelTutorial {
public:
    MergeTutorial_ChristmasMixer(MergeGameRunner& gameRunner, Point mixerCell);

    static const MergeItem& christmasMixer();
    /// While the event runs and its gift was given, on a board whose floor shows an active sled.
    static bool canStart(MergeGameRunner& gameRunner);

private:
    void onStart() override;
    void finish();
    void actionsOnEnd() override;

    Point mixerCell_;
};

#pragma once

#include "board/tables/table_tutorial.h"
#include "tutorials/ui/board/merge_level_tutorial.h"

struct MergeCell;

/// The lesson of the premiere's board, which decides when its mixer is taught.
class ZodidavidIvedaTutorialsLogic final : public ITableTutorial {
public:
    /// Nothing while another blocking lesson runs.
    bool showTutorial(MergeGameRunner& gameRunner) override;
    /// Starts the mixer's lesson when the board has the star and what it asks for, free.
    static bool showTravelEventMixerTutorial(MergeGameRunner& gameRunner);
    /// The first cell in the board's order whose item is free and is that one.
    static const MergeCell* findCellWithItem(MergeGameRunner& gameRunner, const MergeItem& item);
};

/// Tap the star, read its request in the info panel, and drop what it asks for onto it.
class MergeTutorial_ZovorozevMixer final : public MergeLevelTutorial {
public:
    MergeTutorial_ZovorozevMixer(MergeGameRunner& gameRunner, Point mixerCell,
                                 Point requirementCell);

    static const MergeItem& mixerItem();

private:
    enum class Step { TapMixer = 1, ReadRequest, FeedMixer };

    void onStart() override;
    void nextStep();
    void askToTapMixer();
    void showRequest();
    void askToFeedMixer();
    void onCellSelected(const MergeCell& cell);
    void onMoveEnd();
    void actionsOnEnd() override;

    Point mixerCell_;
    Point requirementCell_;
    /// The next step to show.
    Step step_ = Step::TapMixer;
    bool isFeeding_ = false;
};

#pragma once

#include "tutorials/ui/board/merge_level_tutorial.h"

/// Selling an item that is in the way, and undoing that.
class MergeTutorial_SellButton final : public MergeLevelTutorial {
public:
    MergeTutorial_SellButton(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                             Point targetCell)
        : MergeLevelTutorial(gameRunner, std::move(tutorial)), targetCell_(targetCell) {}

private:
    void onStart() override;
    void askToSelect();
    void askToSell();
    void askToUndo();
    void pointAt(GGButton& button, std::string_view text);

    Point targetCell_;
};

/*
 * Declares the task widget whose skip button, panel and payment state work together, with
 * offerSkip as the one place that shows or hides the button.
 */
#pragma once

#include "app/widgets/tutorial_arrow.h"
#include "board_scene/tasks/single_task_widget.h"
#include "board_scene/tasks/skip_board_task_widget.h"

/// An ordinary board task, which the player may be offered to skip.
class HeroSingleTaskWidget : public SingleTaskWidget {
public:
    void setTask(Ref<IBoardTask> newTask) override;
    void setActiveTutorialArrow(bool isActive) {
        tutorialArrow_->sceneObject().setActive(isActive);
    }

private:
    void onInit() override;
    // Runs the base's finish as well, after taking back the offer.
    Task<void> onTaskFinishAction() override;
    void onSkipTasksUpdated(const std::vector<std::string>& skipTasks);
    void offerSkip(bool isOffered);
    void onShowSkipTaskWidgetClick();
    Task<void> onSkipTaskButtonClick(BoardTaskSkipType taskSkipType);

    Child<TutorialArrow> tutorialArrow_{this};
    Child<SpriteWidget> panelBackground_{this, "card"};
    Child<GGButton> skipTaskWidgetButton_{this, "skip"};
    Child<SkipBoardTaskWidget> skipBoardTaskWidget_{this};
    // True from the choice of a skip until the manager answers, whether or not it was paid.
    bool isPayingForSkip_ = false;
};

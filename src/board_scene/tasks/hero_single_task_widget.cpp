/*
 * Adds the offer to skip a task to the ordinary task widget. The skip manager's list of task ids
 * decides whether the button shows, and the button opens a panel with the ways to skip. A choice
 * there is paid through the manager, and only a paid one ends the task. The board's game runner
 * remembers the open panel, so that widgets share one at a time.
 */
#include "board_scene/tasks/hero_single_task_widget.h"

#include "board/game/merge_game_runner.h"
#include "board/ui/merge_scene_theme.h"
#include "board_scene/tasks/tasks_view.h"
#include "platform/base/lists.h"

REGISTER_COMPONENT(HeroSingleTaskWidget);

void HeroSingleTaskWidget::onInit() {
    SingleTaskWidget::onInit();
    skipTaskWidgetButton_->signalOnClick().AddListener(this,
                                                       [this] { onShowSkipTaskWidgetClick(); });
    skipBoardTaskWidget_->signalOnSkipTaskClick.AddListener(
        this, [this](BoardTaskSkipType type) { onSkipTaskButtonClick(type); });
    parent().gameRunner().mergeMechanics().signalOnBoardTouched.subscribe(
        this, [this] { skipBoardTaskWidget_->hideWidget(false); });
}

void HeroSingleTaskWidget::setTask(Ref<IBoardTask> newTask) {
    SingleTaskWidget::setTask(newTask);
    // Without a theme the layout's own background stays.
    if (const MergeSceneTheme* theme = parent().sceneTheme()) {
        panelBackground_->setImage(newTask->prizeItems().empty()
                                       ? theme->taskOneRowBackground
                                       : theme->taskOneRowBackgroundWithPrize);
    }
    // Subscribed after the base has stored the task, whose id onSkipTasksUpdated compares with the
    // list.
    BoardTasksSkipManager::Instance().activeSkipTasks().subscribe(
        this, [this](const std::vector<std::string>& ids) { onSkipTasksUpdated(ids); });
}

Task<void> HeroSingleTaskWidget::onTaskFinishAction() {
    // Withdrawn first, so that the skip button is not on show while the task finishes.
    offerSkip(false);
    return SingleTaskWidget::onTaskFinishAction();
}

void HeroSingleTaskWidget::onSkipTasksUpdated(const std::vector<std::string>& skipTasks) {
    offerSkip(!isSettled() && Lists::contains(skipTasks, task()->taskId()) &&
              BoardTasksSkipManager::Instance().isSkipAvailable());
}

void HeroSingleTaskWidget::offerSkip(bool isOffered) {
    skipTaskWidgetButton_->sceneObject().setActive(isOffered);
    // The panel closes in either case, so an update of the list also shuts one that is open.
    skipBoardTaskWidget_->hideWidget(true);
}

void HeroSingleTaskWidget::onShowSkipTaskWidgetClick() {
    // Read before anything is closed, because the remembered panel may be this one. A tap with
    // another task's panel open closes that and opens this. A second tap finds this one shown,
    // closes it and leaves nothing remembered.
    const bool wasShown = skipBoardTaskWidget_->isShown();
    Weak<Object>& openOnBoard = parent().gameRunner().skipBoardTaskWidget;
    if (const auto open = std::exchange(openOnBoard, nullptr).lock().as<SkipBoardTaskWidget>()) {
        open->hideWidget(false);
    }
    if (!wasShown) {
        skipBoardTaskWidget_->showWidget();
        openOnBoard = skipBoardTaskWidget_.get();
    }
}

Task<void> HeroSingleTaskWidget::onSkipTaskButtonClick(BoardTaskSkipType taskSkipType) {
    // The flag is raised in the same step that tests it, so a second tap during the payment does
    // not pay twice.
    if (isSettled() || std::exchange(isPayingForSkip_, true)) {
        co_return;
    }
    const bool isPaid = co_await BoardTasksSkipManager::Instance().skipTask(task(), taskSkipType);
    // Cleared on failure too, so that the player can try again.
    isPayingForSkip_ = false;
    if (!isPaid) {
        co_return;
    }
    // The widget may have gone during the payment, and then its children are left alone. The task
    // is skipped all the same, since it has been paid for.
    if (!isGone()) {
        offerSkip(false);
    }
    skipTask();
}

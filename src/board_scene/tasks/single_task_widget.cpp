/*
 * Runs one task's widget from set-up to hand-in. setTask fills the viewers and follows the table,
 * so that refreshLayout keeps the look in step with what lies on the board. finishTask checks and
 * locks the panel, then onTaskFinishAction settles the widget, exchanges items for prizes and
 * returns the animations to wait for. Settling is one-way: the CompleteNoButton layout is itself
 * the flag that stops later refreshes, hand-ins and skips.
 */
#include "board_scene/tasks/single_task_widget.h"

#include "analytics/analytics_types.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/ui/prizes/merge_item_prize_viewer.h"
#include "board_scene/tasks/tasks_view.h"
#include "world/task_manager.h"

namespace {

bool holdsAnyOf(const IMergeTableController& board, const std::vector<MergeItemQuantity>& items) {
    return !board.findItems(items).empty();
}

} // namespace

void SingleTaskWidget::onInit() {
    // init must run before setTask, which reaches the table through this controller.
    taskController_ = parent().taskController();
    completeTaskButton_->signalOnClick().AddListener(this, [this] { finishTask(); });
}

void SingleTaskWidget::setTask(Ref<IBoardTask> newTask) {
    IBoardSingleTaskWidget::setTask(newTask);
    IMergeTableController& board = *taskController_->tableController();

    requirementsViewer_->init(*newTask, board, this);
    if (heroViewer_) {
        heroViewer_->init(newTask->hero(), isInitialTask());
    }
    if (taskPrizeCurrency_) {
        const std::optional<Currency> prize = newTask->prizeCurrency();
        taskPrizeCurrency_->sceneObject().setActive(prize.has_value());
        if (prize) {
            taskPrizeCurrency_->init(CurrencyExtension::asTransactionItem(*prize));
        }
    }
    MergeItemViewerController::initMergeItemViewer(*prizeViewers_, newTask->prizeItems(), board,
                                                   this);
    board.onItemsOnTableChanged().subscribe(this, [this] { refreshLayout(); });
}

void SingleTaskWidget::refreshLayout() {
    if (isSettled()) {
        return;
    }
    // A task that cannot be finished yet gets HalfComplete as soon as findItems returns a single
    // location, and Normal when it returns none.
    if (taskController_->canFinishTask(*task())) {
        setWidgetLayout(WidgetLayout::CanComplete);
    } else if (holdsAnyOf(*taskController_->tableController(), task()->mergeItems())) {
        setWidgetLayout(WidgetLayout::HalfComplete);
    } else {
        setWidgetLayout(WidgetLayout::Normal);
    }
}

void SingleTaskWidget::setWidgetLayout(WidgetLayout value) {
    currentLayout_ = value;
    layout_->setState(value);
    if (heroViewer_) {
        heroViewer_->refreshViewer(value);
    }
}

void SingleTaskWidget::settle() {
    // Must precede the layout change: once settled, order() returns settledOrder_, which would
    // still be 0. The frozen value keeps the widget's place in the strip while it leaves.
    settledOrder_ = order();
    requirementsViewer_->setRefresh(false);
    setWidgetLayout(WidgetLayout::CompleteNoButton);
}

Task<void> SingleTaskWidget::finishTask() {
    const Ref panel = &parent();
    // A second tap during the animation ends here, since the first has already settled the widget
    // and blocked the panel.
    if (isSettled() || !taskController_->canFinishTask(*task()) ||
        panel->panelLocker().isBlocked()) {
        co_return;
    }
    // Held until the animations end, so task lists that reach planRender meanwhile wait, and this
    // widget is not removed in the middle of its own hand-in.
    const SubjectLocker::Lock lock = panel->panelLocker().block(this);
    panel->setTasksViewScrollEnable(false);
    co_await onTaskFinishAction();
    panel->setTasksViewScrollEnable(true);
    lock.unlock();
}

// Everything is taken and granted before the first frame of the animation, so leaving the board in
// the middle of it loses nothing.
Task<void> SingleTaskWidget::onTaskFinishAction() {
    settle();
    IMergeTableController& board = *taskController_->tableController();
    // Looked up before useMergeItems takes the items, as the removal and the flight need the same
    // locations.
    const std::vector<MergeItemLocation> locations = board.findItems(task()->mergeItems());
    board.useMergeItems(locations, false);
    // Next, before anything could save the open board with the items still on it.
    const Task<void> itemsIn =
        parent().flyAndRemoveItems(requirementsViewer_->appendDestinationPositions(locations));
    board.addItemsToTable(task()->prizeItems(), false);
    TaskManager::Instance().finishTask(taskController_, task(), false);

    const Task<void> currencyOut = payCurrency();
    const Task<void> prizesOut = MergeItemPrizeViewer::showItemsFlyAnimation(
        prizeViewers_->findAll<MergeItemPrizeViewer>(true), task()->prizeItems());
    return whenAll({itemsIn, currencyOut, prizesOut});
}

Task<void> SingleTaskWidget::payCurrency() {
    const std::optional<Currency> prize = task()->prizeCurrency();
    if (!prize) {
        return completedTask();
    }
    // The player is credited here, ahead of the animation; without a currency viewer only the
    // animation is left out.
    prize->addToPlayer(RefererCategory::BoardTask, GameEconomyAnalyticsType::Standalone,
                       taskController_->analyticsEventInfo(), task()->taskId());
    return taskPrizeCurrency_ ? taskPrizeCurrency_->launchAnimation() : completedTask();
}

void SingleTaskWidget::skipTask() {
    if (isSettled()) {
        return;
    }
    // A widget that is gone is not settled, but its task is still finished below.
    if (!isGone()) {
        settle();
    }
    // In the frame of the payment, so that the two reach the queue together and a kill cannot keep
    // one without the other. A hand-in that holds the panel reorders it once it lets go.
    TaskManager::Instance().finishTask(taskController_, task(), true);
}

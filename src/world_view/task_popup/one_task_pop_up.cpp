/*
 * Shows a single task with its required and prize items, and carries it from the tap to its
 * finish. The tap goes to the TaskManager's doTask, which is handed finishTask as its callback;
 * that flies the prizes, reports the task finished to the manager and hides the pop-up.
 */
#include "world_view/task_popup/one_task_pop_up.h"

#include "board/ui/merge_item_viewers.h"
#include "board/ui/prizes/merge_item_prize_viewer.h"
#include "world/task_manager.h"
#include "world_view/task_popup/task_one_row.h"

REGISTER_COMPONENT(OneTaskPopUp);

void OneTaskPopUp::createPopUp(Ref<ITask> task, Callback<void(OneTaskPopUp&)> callback) {
    openPopUp<OneTaskPopUp>(*GameScene::activeScene(), "OneTaskPopUp", [=](OneTaskPopUp& popUp) {
        popUp.init(task);
        callback(popUp);
    });
}

void OneTaskPopUp::init(Ref<ITask> task) {
    task_ = std::move(task);
    const WorldTaskController& story = *TaskManager::Instance().mainTasks();
    taskNameLabel_->setTextKey(task_->title());
    MergeItemViewerController::initMergeItemViewer(*requirementViewers_, task_->mergeItems(),
                                                   *story.tableController());
    MergeItemViewerController::initMergeItemViewer(*prizeViewers_, task_->prizeItems(),
                                                   *story.tableController());
    // Only the color changes: the listener is added either way, so a tap on a grey button still
    // reaches doTask.
    if (!story.canFinishTask(*task_)) {
        doItButton_->setBackground(CandyButton::Background::DisabledColor);
    }
    doItButton_->signalOnClick().AddListener(this, [this] { onTaskDoClick(); });
}

void OneTaskPopUp::onTaskDoClick() {
    TaskManager& hub = TaskManager::Instance();
    hub.doTask(*hub.mainTasks(), *task_, [this] { finishTask(); }, "task_start");
}

Task<void> OneTaskPopUp::finishTask() {
    // Without its button, a second tap during the flight cannot finish the task again.
    buttonMode_->setState(TaskButtonMode::Done);
    co_await MergeItemPrizeViewer::showItemsFlyAnimation(
        prizeViewers_->findAll<MergeItemPrizeViewer>(), task_->prizeItems());
    // The task counts as finished only after the flight, and the pop-up that holds the flying
    // viewers hides last.
    TaskManager::Instance().finishTask(TaskManager::Instance().mainTasks(), task_);
    hide();
}

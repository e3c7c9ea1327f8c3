/*
 * Publishes one board task for each train track that has not been sent, and withdraws a task once
 * it is finished. init keeps a plain pointer to the task controller, which must outlive this
 * object and be set before canFinishTask asks its table for the items.
 */
#include "world/daily/train_task_controller.h"

#include "app/config/game_features.h"
#include "board/tables/merge_table_controller_interface.h"
#include "platform/base/lists.h"
#include "world/daily/daily_tasks.h"

namespace {

std::vector<MergeItemQuantity> removeCollectedItems(std::vector<MergeItemQuantity> requests) {
    // Only an amount of exactly 1 stays; 0 and 2 are both dropped.
    std::erase_if(requests, [](const MergeItemQuantity& request) { return request.amount != 1; });
    return requests;
}

} // namespace

void TrainTaskController::init(const SubjectContextRef&, ITaskController& taskController) {
    taskController_ = &taskController;
    // TODO(events): rebuild from the record's train tracks now, and on TrainShipmentsManager's
    // onTrainTaskCreated, onTrainTaskRefreshed and onTrainItemCollected.
}

void TrainTaskController::rebuildActiveBoardTasks(const std::vector<Track>& tracks) {
    BoardTaskList tasks;
    for (int i = 0; i < Lists::count(tracks); ++i) {
        if (!tracks[i].isTrainSent) {
            // The task carries the track's own index, not its place in the list: if track 0 is
            // sent, track 1 still gives a task with 1.
            tasks.push_back(makeRef<TrainTask>(i, removeCollectedItems(tracks[i].requiredItems)));
        }
    }
    // The list is emptied first, so it stays empty when no track is left.
    activeBoardTasks_.setValue({});
    if (!tasks.empty()) {
        activeBoardTasks_.setValue(std::move(tasks));
    }
}

bool TrainTaskController::canFinishTask(const ITask& task) const {
    return task.getTaskType() == TaskType::TrainTask &&
           taskController_->tableController()->isEnoughItems(task.mergeItems());
}

Task<bool> TrainTaskController::finishTask(Ref<ITask> task) {
    if (task->getTaskType() != TaskType::TrainTask) {
        return completedTask(false);
    }
    // Works on a copy and publishes it whole. Neither items nor prizes are moved here.
    BoardTaskList remaining = activeBoardTasks_.value();
    std::erase_if(remaining, [&](const auto& each) { return each->taskId() == task->taskId(); });
    activeBoardTasks_.setValue(std::move(remaining));
    return completedTask(true);
}

Ref<IExtraTaskController> TrainTaskControllerFactory::createExtraTaskController() const {
    // With the feature off there is no controller, so the caller must accept null.
    return GameFeatures::trainShipmentsFeature() ? makeRef<TrainTaskController>() : nullptr;
}

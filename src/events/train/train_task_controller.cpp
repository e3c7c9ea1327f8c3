/*
 * Turns the saved delivery tracks into board tasks. The whole list is rebuilt from the player's
 * record at start and whenever an order is created or replaced or an item is loaded. Finishing a
 * task only edits that list, and the record stays untouched.
 */
#include "events/train/train_task_controller.h"

#include "app/config/game_features.h"
#include "board/tables/merge_table_controller_interface.h"
#include "events/train/train_shipments_manager.h"
#include "platform/base/lists.h"
#include "world/daily/daily_tasks.h"

namespace {

std::vector<MergeItemQuantity> removeCollectedItems(std::vector<MergeItemQuantity> requests) {
    // Amounts 1, 0, 1 leave two requests, so a loaded car no longer claims an item on the board.
    std::erase_if(requests, [](const MergeItemQuantity& request) { return request.amount != 1; });
    return requests;
}

} // namespace

void TrainTaskController::init(const SubjectContextRef& context, ITaskController& taskController) {
    taskController_ = &taskController;
    rebuildFromRecord();
    TrainShipmentsManager& trains = TrainShipmentsManager::Instance();
    const auto rebuild = [this] { rebuildFromRecord(); };
    trains.onTrainTaskCreated.subscribe(context, {this, rebuild});
    trains.onTrainTaskRefreshed.subscribe(context, {this, rebuild});
    trains.onTrainItemCollected.subscribe(context, {this, rebuild});
}

void TrainTaskController::rebuildFromRecord() {
    std::vector<Track> tracks;
    for (const TrainTrack& track : TrainShipmentsManager::trainShipments().trainTracks) {
        tracks.push_back({track.requiredItems, track.isSent()});
    }
    rebuildActiveBoardTasks(tracks);
}

void TrainTaskController::rebuildActiveBoardTasks(const std::vector<Track>& tracks) {
    BoardTaskList tasks;
    // The task gets the track's index, not its place in the list: with track 0 sent and track 1
    // waiting, the only task carries 1.
    for (int i = 0; i < Lists::count(tracks); ++i) {
        if (!tracks[i].isTrainSent) {
            tasks.push_back(makeRef<TrainTask>(i, removeCollectedItems(tracks[i].requiredItems)));
        }
    }
    activeBoardTasks_.setValue({});
    // With no waiting train the empty list is already set, so a second update is skipped.
    if (!tasks.empty()) {
        activeBoardTasks_.setValue(std::move(tasks));
    }
}

bool TrainTaskController::canFinishTask(const ITask& task) const {
    return task.getTaskType() == TaskType::TrainTask &&
           taskController_->tableController()->isEnoughItems(task.mergeItems());
}

Task<bool> TrainTaskController::finishTask(Ref<ITask> task) {
    // A task of another type is refused with the list unchanged.
    if (task->getTaskType() != TaskType::TrainTask) {
        return completedTask(false);
    }
    // Edits a copy and sets it once, leaving the other tasks as the same objects.
    BoardTaskList remaining = activeBoardTasks_.value();
    std::erase_if(remaining, [&](const auto& each) { return each->taskId() == task->taskId(); });
    activeBoardTasks_.setValue(std::move(remaining));
    return completedTask(true);
}

Ref<IExtraTaskController> TrainTaskControllerFactory::createExtraTaskController() const {
    return GameFeatures::trainShipmentsFeature() ? makeRef<TrainTaskController>() : nullptr;
}

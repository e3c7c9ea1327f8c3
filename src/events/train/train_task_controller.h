#pragma once

#include "platform/base/weak.h"
#include "task_catalog/task_controller.h"

/// Mirrors each delivery track whose train is waiting into a board task, so that the board marks
/// the items that the track still needs. The tracks themselves belong to the train deliveries.
class TrainTaskController : public IExtraTaskController {
public:
    /// What it reads of a track.
    struct Track {
        /// The amount of a request is 1, and 0 once it is collected.
        std::vector<MergeItemQuantity> requiredItems;
        bool isTrainSent = false;
    };

    void init(const SubjectContextRef& context, ITaskController& taskController) override;
    bool canFinishTask(const ITask& task) const override;
    /// Only takes the task off the list: sending the train changes the track.
    Task<bool> finishTask(Ref<ITask> task) override;

    /// For every change of a track. A task keeps its id while its requests change, so listeners
    /// get an empty list first.
    void rebuildActiveBoardTasks(const std::vector<Track>& tracks);

private:
    /// From the tracks of the player's record.
    void rebuildFromRecord();

    Weak<ITaskController> taskController_;
};

struct TrainTaskControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};

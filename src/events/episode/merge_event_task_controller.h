#pragma once

#include "platform/base/weak.h"
#include "task_catalog/task_controller.h"

/// The task controller of a board event's own board. It has no tasks of its own: it gathers the
/// board tasks of its extra controllers, tells the board which items they want, and counts those
/// that can be handed in, so that the board scene and the task pop-ups run it as the main board.
class MergeEventTaskController final : public Object, public IChildTaskController {
public:
    /// Its subscriptions, and those of the extra controllers, last as long as `context`.
    MergeEventTaskController(Ref<IMergeGameEvent> event, Ref<IMergeTableController> table,
                             ExtraTaskControllers extraControllers,
                             const SubjectContextRef& context);

    Ref<IMergeTableController> tableController() const override { return tableController_; }
    MergeSceneType mergeSceneType() const override { return MergeSceneType::Zovorozev; }
    std::string_view controllerId() const override { return controllerId_; }
    Ref<IMergeGameEvent> gameEvent() const override { return gameEvent_.lock(); }
    TaskPrizesDestination taskPrizesDestination() const override {
        return TaskPrizesDestination::PendingItems;
    }
    const ISubject<Ref<ITask>>& onTaskFinish() const override { return onTaskFinish_; }
    const IBehaviorSubjectReadonly<BoardTaskList>& activeLevelTasks() const override {
        return activeLevelTasks_;
    }
    /// The board of an event has no map tasks.
    const IBehaviorSubjectReadonly<MapTaskList>& activeMapTasks() const override {
        return activeMapTasks_;
    }
    const IBehaviorSubjectReadonly<TaskList>& activeMapExtraTasks() const override {
        return activeMapExtraTasks_;
    }
    const IBehaviorSubjectReadonly<ItemIdSet>& requiredForTasks() const override {
        return requiredForTasks_;
    }
    bool canFinishTask(const ITask& task) const override;
    const ExtraTaskControllers& extraTaskControllers() const override { return extraControllers_; }
    CurrentEvent analyticsEventInfo() const override;
    bool isAllTasksDone() const override { return false; }
    Task<bool> finishTask(Ref<ITask> task) override;
    const IBehaviorSubjectReadonly<int>& readyToFinishMapTasks() const override {
        return readyToFinishMapTasks_;
    }
    const IBehaviorSubjectReadonly<int>& readyToFinishMapTasksWithAdditional() const override {
        return readyToFinishMapTasks_;
    }
    std::optional<WorldRenderingParams> getSceneRenderingParams(const ITask* task) override;
    std::vector<Ref<ITaskController>> additionalTaskControllers() const override { return {}; }
    Ref<WorldTaskController> parentController() const override { return parentController_; }

    /// How many active board tasks can be handed in now.
    const IBehaviorSubjectReadonly<int>& readyToFinishBoardTasks() const {
        return readyToFinishBoardTasks_;
    }
    /// The sum of the extra controllers' counts.
    int getDoneTasks(TaskType taskType) const;

private:
    void rebuildActiveLevelTasks();
    void refreshRequiredItems();
    void updateCanFinishLevelTasks();

    /// The event owns this controller.
    Weak<IMergeGameEvent> gameEvent_;
    Ref<IMergeTableController> tableController_;
    ExtraTaskControllers extraControllers_;
    Ref<WorldTaskController> parentController_;
    std::string controllerId_;

    Subject<Ref<ITask>> onTaskFinish_;
    BehaviorSubjectRepeat<BoardTaskList> activeLevelTasks_;
    BehaviorSubjectRepeat<MapTaskList> activeMapTasks_;
    BehaviorSubjectRepeat<TaskList> activeMapExtraTasks_;
    BehaviorSubjectRepeat<ItemIdSet> requiredForTasks_;
    BehaviorSubject<int> readyToFinishBoardTasks_{0};
    BehaviorSubject<int> readyToFinishMapTasks_{0};
};

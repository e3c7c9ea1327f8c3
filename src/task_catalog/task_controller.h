#pragma once

#include "app/scenes/in_game_event_info.h"
#include "app/scenes/scene_type.h"
#include "app/scenes/task_controller_accessor.h"
#include "framework/subjects/subject.h"
#include "platform/base/ordered.h"
#include "platform/base/task.h"
#include "task_catalog/task.h"

#include <array>

class IExtraTaskController;
class IMergeGameEvent;
class IMergeTableController;
class WorldTaskController;
struct WorldRenderingParams;

using ExtraTaskControllers = std::vector<Ref<IExtraTaskController>>;
using ItemIdSet = OrderedSet<std::string>;

/// The ids of the four episode lines.
namespace WorldTaskControllerId {
inline constexpr std::string_view MAIN = "main";
inline constexpr std::string_view RAVAVIZO_VIDO = "ravavizoVido";
inline constexpr std::string_view ZODIDAVID_IVEDA = "zodidavidIveda";
inline constexpr std::string_view AVATAR = "avatar";
inline constexpr std::array allTaskControllers{MAIN, RAVAVIZO_VIDO, ZODIDAVID_IVEDA, AVATAR};
} // namespace WorldTaskControllerId

/// Owns the tasks on offer for one board, and finishes them.
class ITaskController {
public:
    virtual ~ITaskController() = default;

    virtual Ref<IMergeTableController> tableController() const = 0;
    virtual MergeSceneType mergeSceneType() const = 0;
    virtual std::string_view controllerId() const = 0;
    /// The board event that the controller belongs to; none for the lines of the stories.
    virtual Ref<IMergeGameEvent> gameEvent() const { return nullptr; }
    virtual TaskPrizesDestination taskPrizesDestination() const = 0;
    virtual const ISubject<Ref<ITask>>& onTaskFinish() const = 0;

    /// The tasks beside the board.
    virtual const IBehaviorSubjectReadonly<BoardTaskList>& activeLevelTasks() const = 0;
    virtual const IBehaviorSubjectReadonly<MapTaskList>& activeMapTasks() const = 0;
    /// Other tasks that the task pop-up lists with the map tasks.
    virtual const IBehaviorSubjectReadonly<TaskList>& activeMapExtraTasks() const = 0;
    /// The ids of the items that any active task asks for.
    virtual const IBehaviorSubjectReadonly<ItemIdSet>& requiredForTasks() const = 0;

    virtual bool canFinishTask(const ITask& task) const = 0;
    virtual const ExtraTaskControllers& extraTaskControllers() const = 0;
    virtual CurrentEvent analyticsEventInfo() const = 0;
    virtual bool isAllTasksDone() const = 0;
    /// Tells whether the task was finished. Nothing is taken or paid here: the board does that for
    /// its tasks, and a map task is paid when its script saves the chosen state.
    virtual Task<bool> finishTask(Ref<ITask> task) = 0;

    /// How many active map tasks can be finished now.
    virtual const IBehaviorSubjectReadonly<int>& readyToFinishMapTasks() const = 0;
    /// The same, with those of the additional controllers.
    virtual const IBehaviorSubjectReadonly<int>& readyToFinishMapTasksWithAdditional() const = 0;
    /// How to open the map for a task, or without one for the episode last shown.
    virtual std::optional<WorldRenderingParams> getSceneRenderingParams(const ITask* task) = 0;
    virtual std::vector<Ref<ITaskController>> additionalTaskControllers() const = 0;
};

/// The controller of an event's board, which belongs to an episode line.
class IChildTaskController : public ITaskController {
public:
    virtual Ref<WorldTaskController> parentController() const = 0;
};

/// Adds one kind of task to a task controller.
class IExtraTaskController : public Object {
public:
    /// Its tasks beside the board.
    const IBehaviorSubjectReadonly<BoardTaskList>& activeBoardTasks() const {
        return activeBoardTasks_;
    }
    /// Its tasks in the task pop-up.
    const IBehaviorSubjectReadonly<TaskList>& activeMapTasks() const { return activeMapTasks_; }

    virtual int completedTasksCount() const { return 0; }
    virtual void onTaskPopUpOpened() {}
    /// 0 for kinds that it does not serve.
    virtual int getDoneTasks(TaskType) const { return 0; }
    /// Both answer false for a task that is not its own.
    virtual Task<bool> finishTask(Ref<ITask> task) = 0;
    virtual bool canFinishTask(const ITask& task) const = 0;
    /// Called once by its host. Its subscriptions last as long as `context`.
    virtual void init(const SubjectContextRef& context, ITaskController& taskController) = 0;

protected:
    BehaviorSubjectRepeat<BoardTaskList> activeBoardTasks_;
    BehaviorSubjectRepeat<TaskList> activeMapTasks_;
};

class IExtraTaskControllerFactory {
public:
    virtual ~IExtraTaskControllerFactory() = default;

    /// Empty when its feature is off.
    virtual Ref<IExtraTaskController> createExtraTaskController() const = 0;
};

namespace ExtraTaskControllerExtensions {
/// The controllers of those factories that give one, in order.
ExtraTaskControllers
createExtraTaskControllers(const std::vector<const IExtraTaskControllerFactory*>& factories);
} // namespace ExtraTaskControllerExtensions

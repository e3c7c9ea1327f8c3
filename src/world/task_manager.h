#pragma once

#include "framework/patterns/manager.h"
#include "platform/base/callback.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"

class MapScene;
class LimitedTimeWorldTaskController;
class Player;
struct ChooseLevelSceneParams;

/// The episode line whose map the player saw.
struct VisitedTasksStore {
    std::string tasksId;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The hub of all tasks: it owns the four episode lines, starts and finishes tasks for the screens,
/// and takes a finished map task to the map to be played.
class TaskManager : public TrueAsyncManager<TaskManager>, public IMainTasks {
public:
    using MapCallback = Callback<void(MapScene* scene)>;

    static constexpr int CRYSTALS_PRICE_FOR_RANDOM_DECOR = 20;
    static constexpr int MIN_DECORS_FOR_RANDOM_AND_CRYSTALS = 4;

    /// The running hub, which `IMainTasks::Instance` also answers.
    using TrueAsyncManager<TaskManager>::Instance;

    TaskManager();
    ~TaskManager() override;

    Task<void> init() override;
    void onPlayerUpdated(const Player& me);

    // The lines are empty until `init` has built them.
    const Ref<WorldTaskController>& mainTasks() const override { return mainTasks_; }
    const Ref<WorldTaskController>& ravavizoVidoTasks() const { return ravavizoVidoTasks_; }
    Ref<LimitedTimeWorldTaskController> zodidavidIvedaTasks() const;
    const Ref<WorldTaskController>& avatarTasks() const { return avatarTasks_; }
    Ref<WorldTaskController> getWorldTaskController(std::string_view taskControllerId) const;
    Ref<WorldTaskController> getWorldTaskControllerByEpisodeId(std::string_view episodeId) const;

    /// The line whose map was shown last, and the one before it. Never the avatar's.
    Ref<WorldTaskController> lastVisitedTasks() const;
    Ref<WorldTaskController> previousVisitedTask() const;
    /// The controller with which the map's play button opens the board.
    Ref<ITaskController> currentBordTasks() const;
    void saveVisitedTasksStore(VisitedTasksStore store);

    /// For a "do it" button: runs `finishTaskActions`, or tells the player what is missing.
    void doTask(const ITaskController& controller, const ITask& task,
                const CallbackVoid& finishTaskActions, std::string_view soundStartTask);
    void showNotEnoughStarsPopUp(const ITaskController& controller, const ITask& task);
    /// `tryFinishTask`, then, unless the task was skipped, `onTaskFinished` and `logFinishTask`.
    Task<void> finishTask(Ref<ITaskController> controller, Ref<ITask> task, bool skipped = false);
    Task<bool> tryFinishTask(Ref<ITaskController> controller, Ref<ITask> task);
    /// Plays a map task's script first, which is where it is paid for.
    Task<void> logFinishTask(Ref<ITaskController> controller, Ref<ITask> task);

    /// Plays the task's script on the map, opening that if need be. `callback` hears whether there
    /// was a player for it, and is not called if the episode could not be shown.
    Task<void> startTaskAnimation(Ref<ITaskController> controller, Ref<ITask> task,
                                  CallbackSuccess callback);
    void startCustomTaskAnimation(const std::string& taskId, const CallbackSuccess& callback);
    /// Calls back on a map that shows the controller's current episode, or else calls `onFailure`.
    void executeOnTasksScene(ITaskController& controller, const ITask* nextTaskAnimation,
                             const MapCallback& callback, const CallbackVoid& onFailure = {});
    ChooseLevelSceneParams createArgs(ITaskController& controller, const SerTask& task,
                                      const MapCallback& callback) const;
    void openTaskPopUp(const Ref<IMapTask>& selectedTask);

    /// The same pick for the same player, task and list.
    std::optional<DecorVariantState>
    getRandomDecorBySeed(const SerTask& task, const std::vector<DecorVariantState>& decors) const;
    int getSeed(int taskId) const;

    void resetDailyTasks();

    /// Each task that `finishTask` finished and that was not skipped.
    Subject<Ref<ITask>> onTaskFinished;

private:
    void createLines();
    Ref<WorldTaskController> visitedLine(const VisitedTasksStore& store) const;

    Ref<WorldTaskController> mainTasks_;
    Ref<WorldTaskController> ravavizoVidoTasks_;
    Ref<WorldTaskController> zodidavidIvedaTasks_;
    Ref<WorldTaskController> avatarTasks_;
    VisitedTasksStore lastVisitedTasksStore_;
    VisitedTasksStore previousVisitedTasksStore_;
};

/// Always answers the main line of the current hub, also after a re-authentication.
class TaskManagerMainTasksAccessor : public Object, public ITaskControllerAccessor {
public:
    Ref<ITaskController> taskController() const override;
};

#pragma once

#include "platform/base/weak.h"
#include "world/decor/purchase_mode.h"
#include "world/decor/world_decor_controller.h"
#include "world/lines/episode_task_controller.h"
#include "world/lines/episode_tasks_price_controller.h"
#include "world/lines/line_config.h"

#include <unordered_set>

class SerObject;
class SerTask;
class Sprite;

/// One episode line: which of its map tasks are done, which are on offer and can be finished, and
/// what finishing one pays. It also gathers the tasks of its extra controllers, so that the board
/// and the task pop-up see one controller. Progress moves only through player updates.
class WorldTaskController : public WorldDecorController, public IEpisodeTaskController {
public:
    /// The rewarded videos that buy a `SteppedVideo` decor.
    static constexpr int STEPPED_RV_REQUIRED_STEPS = 5;

    WorldTaskController(WorldTaskControllerConfig config, SubjectContextRef context,
                        Ref<IMergeTableController> tableController,
                        Ref<EpisodesTasksCollection> tasks, ExtraTaskControllers extraControllers,
                        MergeSceneType mergeSceneType);
    ~WorldTaskController() override;

    /// The main line without any progress.
    static Ref<WorldTaskController> createEmpty();
    /// The line as another player has it, for looking at only.
    static Ref<WorldTaskController> createCopyForPlayer(const WorldTaskController& source,
                                                        const Ref<PlayerAllWorlds>& worlds);

    void onPlayerUpdated(const Ref<PlayerAllWorlds>& worlds) override;
    void updateActiveTasks();
    /// Also tells the board which items are wanted.
    void refreshTasksRequirements();
    /// Overwrites an episode's progress in memory only, for the developer panel.
    void setCompletedTask(const std::string& episodeId, std::vector<CompletedTask> completed);

    // ITaskController
    Ref<IMergeTableController> tableController() const override { return tableController_; }
    MergeSceneType mergeSceneType() const override { return mergeSceneType_; }
    std::string_view controllerId() const override { return config_.controllerId; }
    Ref<IMergeGameEvent> gameEvent() const override { return gameEvent_.lock(); }
    /// Set by the board of the event whose episode the line plays.
    void setGameEvent(const Ref<IMergeGameEvent>& event) { gameEvent_ = event; }
    TaskPrizesDestination taskPrizesDestination() const override;
    const ISubject<Ref<ITask>>& onTaskFinish() const override { return onTaskFinish_; }
    const IBehaviorSubjectReadonly<BoardTaskList>& activeLevelTasks() const override;
    const IBehaviorSubjectReadonly<MapTaskList>& activeMapTasks() const override;
    const IBehaviorSubjectReadonly<TaskList>& activeMapExtraTasks() const override;
    const IBehaviorSubjectReadonly<ItemIdSet>& requiredForTasks() const override;
    bool canFinishTask(const ITask& task) const override;
    const ExtraTaskControllers& extraTaskControllers() const override { return extraControllers_; }
    CurrentEvent analyticsEventInfo() const override;
    bool isAllTasksDone() const override { return getRemainingMapTasks() <= 0; }
    Task<bool> finishTask(Ref<ITask> task) override;
    const IBehaviorSubjectReadonly<int>& readyToFinishMapTasks() const override;
    const IBehaviorSubjectReadonly<int>& readyToFinishMapTasksWithAdditional() const override;
    std::optional<WorldRenderingParams> getSceneRenderingParams(const ITask* task) override;
    std::vector<Ref<ITaskController>> additionalTaskControllers() const override;

    // IEpisodeTaskController
    const Ref<EpisodeInfo>& currentEpisodeInfo() const override { return currentEpisodeInfo_; }
    const EpisodeTasksGroup* currentTasksGroup() const override { return currentTasksGroup_; }
    Ref<EpisodeInfo> lastRenderedEpisode() override;
    void setLastRenderedEpisode(Ref<EpisodeInfo> episode) override;
    Ref<EpisodeInfo> getEpisodeById(std::string_view id) const override;
    int getGroupDoneTasks(const EpisodeTasksGroup& group) const override;
    const std::vector<Ref<EpisodeInfo>>& getAllEpisodes() const override;
    bool isEpisodeDone(const std::string& episodeId) const override;

    const WorldTaskControllerConfig& config() const { return config_; }
    const EpisodesTasksCollection& allTasks() const { return tasksCollection(); }
    /// Whether the line's unlock requirements are met.
    bool isTasksActive() const;
    /// The id of the current episode; empty when there is none.
    const IBehaviorSubjectReadonly<std::string>& currentEpisode() const { return currentEpisode_; }
    std::vector<Ref<EpisodeInfo>> getUnlockedEpisodes() const;
    /// The episodes after the current one; none while the first is current.
    std::vector<Ref<EpisodeInfo>> getLockedEpisodes() const;

    Ref<SerTask> getTaskById(const EpisodeTaskId& id) const;
    bool isMapTaskDone(const EpisodeTaskId& id) const { return doneTasks_.contains(id); }
    const std::unordered_set<EpisodeTaskId>& getCompletedTasks() const { return doneTasks_; }
    bool isTasksGroupFinished(const EpisodeTasksGroup& group) const;
    int getDoneTasks(TaskType taskType) const;
    int getRemainingMapTasks() const;
    int completedBoardTasks() const;
    /// Whether the player's level allows the task.
    bool isTaskUnlocked(const ITask& task) const;
    const IBehaviorSubjectReadonly<MapTaskList>& canFinishMapTasks() const;
    Ref<IMapTask> getCanFinishMapTask() const;
    /// The done task that chose the decor to which a room object belongs.
    Ref<SerTask> getChangeVariationTask(const EpisodeInfo& episode, const SerObject& object) const;

    /// Takes the price, grants the prizes and records the task as done with that decor. A task
    /// that is done already is left alone.
    void finishTask(const SerTask& task, int serverId);
    void claimEpisodeMilestoneReward(const SerTask& task);

    PurchaseMode getDecorPurchaseMode(const SerTask& task, int serverId) const;
    int getPaidDecorPrice(const SerTask& task, int serverId) const;
    bool hasPurchasedPaidDecor(const SerTask& task) const;
    bool isDecorActive(const EpisodeTaskId& taskId, int serverId, TaskPricingMode mode) const;
    /// What the player would pay for the decor now: nothing if it or one of its group is owned.
    int getPriceForServerId(const SerTask& task, int serverId, TaskPricingMode mode) const;
    bool isDecorFree(const SerTask& task, int serverId, TaskPricingMode mode) const;

    Ref<Sprite> getDecorStateIcon(const EpisodeTaskId& taskId, int serverId) const;

protected:
    virtual bool isEpisodeComplete(const EpisodeInfo& episode, int doneTasksCount) const;
    virtual Ref<EpisodeInfo> getCurrentEpisode() const;

private:
    void subscribeToSources();
    /// Tells whether the set of done tasks changed.
    bool createDoneMap();
    void reportNewEpisode();
    const EpisodeTasksGroup* getCurrentTasksGroup() const;
    MapTaskList getActiveTasks();
    bool doesTaskDependenciesFinished(const SerTask& task) const;
    void refreshRequiredItems();
    void rebuildActiveLevelTasks();
    void rebuildActiveMapExtraTasks();
    void updateCanFinishMapTasks();

    WorldTaskControllerConfig config_;
    SubjectContextRef context_;
    Ref<IMergeTableController> tableController_;
    ExtraTaskControllers extraControllers_;
    MergeSceneType mergeSceneType_;
    /// The event owns the board that points back to this line.
    Weak<IMergeGameEvent> gameEvent_;
    EpisodeTasksPriceController episodeTasksPriceController_;

    Subject<Ref<ITask>> onTaskFinish_;
    BehaviorSubjectRepeat<BoardTaskList> activeLevelTasks_;
    BehaviorSubjectRepeat<MapTaskList> activeMapTasks_;
    BehaviorSubjectList<Ref<IMapTask>> canFinishMapTasks_;
    BehaviorSubjectRepeat<TaskList> activeMapExtraTasks_;
    BehaviorSubjectRepeat<ItemIdSet> requiredForTasks_;
    BehaviorSubject<std::string> currentEpisode_;
    BehaviorSubject<int> readyToFinishMapTasks_;
    BehaviorSubject<int> readyToFinishMapTasksWithAdditional_;

    std::unordered_set<EpisodeTaskId> doneTasks_;
    std::unordered_set<std::string> completedEpisodes_;
    ItemIdSet mergeItemsForTasks_;
    Ref<EpisodeInfo> currentEpisodeInfo_;
    const EpisodeTasksGroup* currentTasksGroup_ = nullptr;
    Ref<EpisodeInfo> lastSelectedEpisode_;
    Ref<EpisodeInfo> reportedEpisode_;
    bool hasPlayer_ = false;
    bool isTasksUnlocked_ = false;
    bool hasWarnedOfNoTasks_ = false;
    bool isPublishingLevelTasks_ = false;
};

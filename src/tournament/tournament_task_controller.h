#pragma once

#include "app/scenes/in_game_event_info.h"
#include "task_catalog/task_controller.h"

class TournamentTask;
struct WeekendTournament;
enum class VideoAdReferrer;

/// The weekend tournament's task beside the main board: one task at a time, a point for each,
/// harder from 5 and from 15 points. Each device day the player may take the required item for a
/// video once, and change it for a video four times.
class TournamentTaskController : public IExtraTaskController {
public:
    static constexpr int VIDEO_ITEMS = 1;
    static constexpr int VIDEO_REFRESHES = 4;
    static constexpr std::array<int, 2> DONE_TASKS_STEPS_TO_INCREASE_COMPLEXITY = {5, 15};

    /// While the tournament runs and has not expired; no daily tasks are offered meanwhile.
    static bool isTournamentTasksActive();
    /// 0 up to 4 points, 1 up to 14, then 2.
    static int getTasksLevel(int points);

    void init(const SubjectContextRef& context, ITaskController& taskController) override;
    int getDoneTasks(TaskType taskType) const override;
    bool canFinishTask(const ITask& task) const override;
    /// Takes no items: the board does.
    Task<bool> finishTask(Ref<ITask> task) override;

    void buildActiveBoardTasks(bool forceTaskRefresh);
    Ref<TournamentTask> currentTask() const;
    int playerCompletedTasks() const;
    bool canGetItemForVideo() const;
    bool canRefreshTaskItem() const;
    static InGameEventInfo eventInfo();

    /// A new required item for a video.
    Task<void> refreshTask();
    /// The required item onto the board for a video.
    Task<void> getItemForVideo();
    /// For developers.
    void gameTestRefreshTask();

private:
    Task<bool> showRewardedVideo(VideoAdReferrer referrer, std::vector<MergeItemQuantity> items);
    std::vector<MergeItemQuantity> getItemsForTask(int level) const;
    void generateNewTask();

    Ref<IMergeTableController> tableController_;
};

struct TournamentTaskControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};

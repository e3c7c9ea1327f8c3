#pragma once

#include "framework/time/backend_time.h"
#include "task_catalog/task_controller.h"
#include "world/daily/daily_tasks.h"

namespace DailyVideoTaskRewards {
/// A `Free` reward of nothing beyond the ladder.
DailyVideoTaskReward getRewardsByTaskIndex(int taskIndex);
DailyVideoTaskReward getFinalReward();
} // namespace DailyVideoTaskRewards

/// The ladder of five rewarded videos and a final prize, which starts again every day. One step at
/// a time stands in the task pop-up.
class DailyVideoTaskController : public IExtraTaskController {
public:
    static constexpr int DAILY_VIDEO_TASKS_MAX_COUNT = 5;
    static constexpr int FINAL_PRIZE_MAX_COUNT = 1;
    static constexpr int MIN_SESSIONS_COUNT_REQUIRED = 3;
    static constexpr int MIN_DONE_TASKS_COUNT_REQUIRED = 12;

    void init(const SubjectContextRef& context, ITaskController& taskController) override;
    void onTaskPopUpOpened() override;
    int getDoneTasks(TaskType taskType) const override;
    bool canFinishTask(const ITask& task) const override;
    /// Shows the step's video, and grants the step if it was watched.
    Task<bool> finishTask(Ref<ITask> task) override;

    bool isDailyVideoTaskActive() const;
    bool isTaskFinishedForToday() const;
    /// 1 for the first step.
    int getCurrentTaskSequenceId() const;
    std::string getDailyVideoTaskTitle(const ITask& task) const;
    BackendTime getTimeTillNextDay() const;
    /// For the end of the row's countdown. True when the ladder has started again, so that the
    /// task pop-up must be opened anew.
    bool onTimerUp();

private:
    void buildActiveMapExtraTasks();
    bool tryToChangeDayForVideoTasks();
    void executeFinishAction(const DailyVideoTask& task);
    void scheduleProgressiveVideoNotifications() const;

    Ref<IMergeTableController> tableController_;
};

struct DailyVideoTaskControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};

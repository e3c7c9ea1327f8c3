#pragma once

#include "framework/time/backend_time.h"
#include "task_catalog/task_controller.h"

namespace RewardsForDailyTasks {
/// The reward of the day's task of that index, unless a long-term task's prize replaces it.
std::vector<MergeItemQuantity> getDailyTaskRewards(int dailyTaskIndex);
} // namespace RewardsForDailyTasks

/// Draws five small board tasks a day, which are shown as one. Its feature switch is off.
class DailyTaskController : public IExtraTaskController {
public:
    static constexpr int DAILY_TASKS_MAX_COUNT = 5;
    static constexpr int MIN_SESSIONS_COUNT_REQUIRED = 2;
    static constexpr int MIN_DONE_TASKS_COUNT_REQUIRED = 7;

    void init(const SubjectContextRef& context, ITaskController& taskController) override;
    int getDoneTasks(TaskType taskType) const override;
    bool canFinishTask(const ITask& task) const override;
    /// Takes no items and grants nothing: the board does.
    Task<bool> finishTask(Ref<ITask> task) override;

    bool isDailyTasksActive() const;
    bool isDailyTasksGeneratedToday() const;
    bool isTaskFinishedForToday() const;
    BackendTime getTimeTillNextDay() const;
    /// For the end of the widget's countdown.
    void onTimerUp();
    void resetDailyTaskForGameTest();

private:
    bool tryToChangeDayForDailyTask();
    void generateDailyTasks();
    void buildActiveBoardTasks();

    Ref<IMergeTableController> tableController_;
};

struct DailyTaskControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};

#pragma once

#include "framework/time/backend_time.h"
#include "task_catalog/task_controller.h"
#include "world/daily/daily_tasks.h"

/// One task a day against the clock: merge, produce or spend so much within some hours. No line
/// has this controller, and it publishes nothing: its task is asked for.
class DailyTimerTasksController : public IExtraTaskController {
public:
    static constexpr int SESSIONS_COUNT_FOR_DAILY_TASKS = 2;
    static constexpr int MIN_DONE_TASKS_COUNT = 9;
    static constexpr int DAILY_TIMER_TASK_ID = 6;

    DailyTimerTasksController();

    void init(const SubjectContextRef&, ITaskController&) override {}
    void onTaskPopUpOpened() override;
    int getDoneTasks(TaskType taskType) const override;
    bool canFinishTask(const ITask& task) const override;
    Task<bool> finishTask(Ref<ITask> task) override;

    /// Today's task, which this makes if it is due, and ends if its time has run out.
    Ref<DailyTimerTask> getActiveDailyTimerTask();
    TaskList getActiveExtraTasks();
    bool isExtraTaskActive() const;
    bool isFinishedTaskForToday() const;
    /// Unset without a task, and while server time is invalid.
    BackendTime getTimerTaskEndTime() const;
    int getCurrentTimerTaskProgress() const;
    static std::string getDailyTimerTaskName(const DailyTimerTask& task);

private:
    void tryToChangeDayForDailyTimerTask();
    Ref<DailyTimerTask> generateNewDailyTimerTask();
    void finishDailyTimerTask();

    bool isTaskDone_ = false;
};

struct DailyTimerTasksControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};

/*
 * Stateless helpers for gating daily features by progress, comparing days and building rewards.
 */
#include "world/daily/daily_rules.h"

#include "analytics/session_manager.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"

bool DailyRules::hasPlayerReached(int launches, int doneMapTasks) {
    const Ref<WorldTaskController>& mainLine = IMainTasks::Instance().mainTasks();
    // Without a main line the answer is false, and the null check has to come before the task
    // count.
    return mainLine && SessionManager::getLaunchOnTheDevice() >= launches &&
           mainLine->getDoneTasks(TaskType::WorldTask) >= doneMapTasks;
}

bool DailyRules::isToday(BackendTime time) {
    // Days are split by the device's calendar, not by 24-hour spans.
    return BackendTime::isSameDeviceDay(time, BackendTime::Now());
}

BackendTime DailyRules::getTimeTillNextDay() {
    return BackendTime::isTimeValid() ? BackendTime::deviceNextDayTime() : BackendTime::Now();
}

std::vector<MergeItemQuantity> DailyRules::oneOfEach(const std::vector<MergeItemId>& items) {
    std::vector<MergeItemQuantity> quantities;
    for (const MergeItemId& id : items) {
        // Repeated ids are not merged: each gives its own entry.
        if (id.item()) {
            quantities.push_back({id.serializeId(), 1});
        }
    }
    return quantities;
}

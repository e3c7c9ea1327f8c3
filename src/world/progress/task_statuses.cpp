/*
 * Turns the four task statuses into JSON and back, for the actions that send them and the player
 * sections that hold them. The keys in a toJSON must match those in its fromJSON, or a saved field
 * would not be read back.
 */
#include "world/progress/task_statuses.h"

#include "backend/player/section_definition.h"
#include "world/daily/daily_tasks.h"

JSONObject BoardTasksSkipStatus::toJSON() const {
    return {{"lastReset", lastReset},
            {"videoSkipsCount", videoSkipsCount},
            {"crystalsSkipsCount", crystalsSkipsCount}};
}

void BoardTasksSkipStatus::fromJSON(const JSONObject& json) {
    json.read("lastReset", lastReset)
        .read("videoSkipsCount", videoSkipsCount)
        .read("crystalsSkipsCount", crystalsSkipsCount);
}

JSONObject DailyTasksStatus::toJSON() const {
    return {{"dailyTasks", dailyTasks}, {"savedTimeForDailyTask", savedTimeForDailyTask}};
}

void DailyTasksStatus::fromJSON(const JSONObject& json) {
    json.read("dailyTasks", dailyTasks).read("savedTimeForDailyTask", savedTimeForDailyTask);
}

JSONObject DailyTimerTaskStatus::toJSON() const {
    return {{"isTaskDone", isTaskDone},
            {"savedDailyTimerTask", savedDailyTimerTask},
            {"savedTimeForDailyTimerTask", savedTimeForDailyTimerTask},
            {"startingProgress", startingProgress}};
}

// Three fields are read directly, but the saved task is a nested object and is checked before it
// is built.
void DailyTimerTaskStatus::fromJSON(const JSONObject& json) {
    json.read("isTaskDone", isTaskDone)
        .read("savedTimeForDailyTimerTask", savedTimeForDailyTimerTask)
        .read("startingProgress", startingProgress);
    // A task without a kind could be neither timed nor finished.
    const auto task = json.get<JSONObject>("savedDailyTimerTask");
    // A task without a "timerTask" object becomes null while the other fields keep what was read,
    // so isTaskDone can be true with no task beside it.
    savedDailyTimerTask =
        task.getObject("timerTask") ? JSONObject::read<DailyTimerTask>(task) : nullptr;
}

JSONObject DailyVideoTaskStatus::toJSON() const {
    return {{"currentVideoTaskIndex", currentVideoTaskIndex},
            {"lastVideoTaskResetTime", lastVideoTaskResetTime}};
}

void DailyVideoTaskStatus::fromJSON(const JSONObject& json) {
    json.read("currentVideoTaskIndex", currentVideoTaskIndex)
        .read("lastVideoTaskResetTime", lastVideoTaskResetTime);
}

// Each status used as a section needs its own line here, where section_definition.h is included,
// so that its code is generated.
template class Section<BoardTasksSkipStatus>;
template class Section<DailyTasksStatus>;
template class Section<DailyTimerTaskStatus>;
template class Section<DailyVideoTaskStatus>;

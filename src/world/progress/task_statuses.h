#pragma once

#include "core/json/json.h"
#include "framework/time/backend_time.h"
#include "platform/base/object.h"

// The small sections of the game-state record that the daily features keep. Each is saved whole.

class DailyTask;
class DailyTimerTask;

/// Today's skips of board tasks.
struct BoardTasksSkipStatus {
    BackendTime lastReset;
    int videoSkipsCount = 0;
    int crystalsSkipsCount = 0;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// Today's daily tasks that are not finished yet.
struct DailyTasksStatus {
    std::vector<Ref<DailyTask>> dailyTasks;
    BackendTime savedTimeForDailyTask;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// Today's timer task.
struct DailyTimerTaskStatus {
    /// Its prize was taken or its time ran out.
    bool isTaskDone = false;
    Ref<DailyTimerTask> savedDailyTimerTask;
    BackendTime savedTimeForDailyTimerTask;
    /// The watched counter when the task was made.
    int startingProgress = 0;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The steps of today's video ladder that were taken.
struct DailyVideoTaskStatus {
    int currentVideoTaskIndex = 0;
    BackendTime lastVideoTaskResetTime;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

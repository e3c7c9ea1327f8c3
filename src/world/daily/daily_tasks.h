#pragma once

#include "task_catalog/task.h"

// The tasks that are made while the game runs, and not written in a file.

/// What a kind of generated task says about itself.
struct GeneratedTaskKind {
    TaskType type;
    MissionType analyticsType;
    /// Also the start of the tasks' ids.
    const char* category;
    // Translation keys.
    const char* title;
    const char* toast;
    std::string TasksTemplates::* rowTemplate;
    int priority = 50;
};

/// A task that answers from its kind's row. `Base` is `ITask` or `IBoardTask`.
template <class Base>
class GeneratedTask : public Base {
public:
    /// The category, and after it the number if there is one: "daily.task.3".
    std::string taskId() const override;
    std::string title() const override;
    TaskType getTaskType() const override { return kind_.type; }
    std::string getTaskTemplate(const TasksTemplates& templates) const override {
        return templates.*kind_.rowTemplate;
    }
    int getTaskPopUpPriority(float) const override { return kind_.priority; }
    std::string analyticsCategory() const override { return kind_.category; }
    MissionType analyticsType() const override { return kind_.analyticsType; }
    std::string toastIfCanNotFinishTask() const override;

protected:
    GeneratedTask(const GeneratedTaskKind& kind, std::optional<int> number)
        : number_(number), kind_(kind) {}

    std::optional<int> number_;

private:
    const GeneratedTaskKind& kind_;
};

/// One of the day's five tasks, shown inside the `DailyMultiTask`.
class DailyTask : public GeneratedTask<IBoardTask> {
public:
    explicit DailyTask(int dailyTaskId = 0, std::vector<MergeItemQuantity> items = {},
                       std::vector<MergeItemQuantity> prizes = {});

    int dailyTaskId() const { return *number_; }
    bool isMultiTaskPart() const override { return true; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The day's remaining tasks as one. It is never finished itself.
class DailyMultiTask : public GeneratedTask<IBoardTask> {
public:
    explicit DailyMultiTask(BoardTaskList subtasks);

    const BoardTaskList subtasks;
};

/// The open requests of a delivery track whose train is waiting.
class TrainTask : public GeneratedTask<IBoardTask> {
public:
    TrainTask(int trainTaskId, std::vector<MergeItemQuantity> items);

    /// The track's index.
    int trainTaskId() const { return *number_; }
    bool isMultiTaskPart() const override { return true; }
    ItemRequirementState fullCompleteState() const override { return halfCompleteState(); }
    ItemRequirementState halfCompleteState() const override {
        return ItemRequirementState::TrainRequirement;
    }
};

/// The counter that a timer task watches.
NAMED_ENUM(DailyTimerTasksType, MergeItem, CraftItem, FinishTask, SpendEnergy);

/// Raise a counter by so much within so many milliseconds.
struct TimerTask {
    DailyTimerTasksType type = DailyTimerTasksType::CraftItem;
    int scoreToAchieve = 0;
    int64_t taskDuration = 0;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

class DailyTimerTask : public GeneratedTask<ITask> {
public:
    explicit DailyTimerTask(int timerTaskId = 0, TimerTask kind = {},
                            std::vector<MergeItemQuantity> prizes = {});

    int timerTaskId() const { return *number_; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    TimerTask timerTask;
};

/// Whether a step of the video ladder is claimed with a tap or earned with a video.
NAMED_ENUM(RewardCollectType, Free, Video);

struct DailyVideoTaskReward {
    RewardCollectType collectType = RewardCollectType::Free;
    std::vector<MergeItemQuantity> rewards;
};

/// One step of the day's video ladder.
class DailyVideoTask : public GeneratedTask<ITask> {
public:
    DailyVideoTask(int videoTaskId, DailyVideoTaskReward reward);

    int videoTaskId() const { return *number_; }

    const RewardCollectType rewardCollectType;
};

#pragma once

#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "task_catalog/task.h"

struct BoardTasksSkipStatus;

NAMED_ENUM(BoardTaskSkipType, Video, Crystals);

/// Lets the player skip, for a video or for crystals, a board task that competes with another for
/// an item. Skips are counted, limited and priced by the device's day.
class BoardTasksSkipManager : public Manager<BoardTasksSkipManager> {
public:
    void init() override;

    /// The ids of the tasks that may be skipped now.
    const IBehaviorSubjectReadonly<std::vector<std::string>>& activeSkipTasks() const {
        return activeSkipTasks_;
    }
    /// Starts the counters afresh if the day has changed.
    void tryResetSkipStatus();
    bool hasVideoSkip() const;
    bool hasCrystalsSkip() const;
    bool isSkipAvailable() const { return hasVideoSkip() || hasCrystalsSkip(); }
    int getSkipCrystalsPrice() const;

    /// Takes the payment and counts the skip; true tells the caller to finish the task as skipped.
    Task<bool> skipTask(Ref<ITask> task, BoardTaskSkipType skipType);

private:
    /// What the payment of a skip is reported under.
    static constexpr char PRODUCT_ID[] = "board_task_skip";

    void refreshSkipTasks(const BoardTaskList& tasks);
    Task<bool> handleVideoSkip();
    /// In ui/board_tasks_skip_payments.cpp, with the store that it may open.
    Task<bool> handleCrystalsSkip();

    BehaviorSubjectList<std::string> activeSkipTasks_;
};

#pragma once

#include "world/daily/task_requirement_generator.h"

/// The three pools, from easy to hard, from which the tournament task draws its required item.
class TaskItemsForTournamentTask : public Manager<TaskItemsForTournamentTask> {
public:
    void init() override;

    /// One item of the pool of that level, of another group than the current task's if the
    /// board allows.
    std::vector<MergeItemQuantity>
    getItemsForTask(const IMergeTableController& tableController,
                    const std::vector<MergeItemQuantity>* currentItems, int taskLevel) const;

    const TaskItemLists& listOfAllItems() const { return listOfAllItems_; }

private:
    TaskItemLists listOfAllItems_;
};

#pragma once

#include "catalog/merge_item_quantity.h"
#include "framework/patterns/manager.h"
#include "platform/base/ordered.h"

class IMergeTableController;

/// The candidates for each level of difficulty; a level beyond the last uses the last list.
using TaskItemLists = std::vector<std::vector<const MergeItem*>>;

/// Draws what a generated task asks for, preferring what the player's generators can make.
namespace TaskRequirementGenerator {

/// One item, or none if the level has no candidates. `oldGroupId`, if not empty, is avoided while
/// the player can make another group.
std::vector<MergeItemQuantity> getItemsForTask(const IMergeTableController& tableController,
                                               const TaskItemLists& listOfAllItems, int taskLevel,
                                               const std::string& oldGroupId = {});
/// The ids of the groups that these generators make.
OrderedSet<std::string> getKnownGroups(const std::vector<const MergeItem*>& activeGenerators);

} // namespace TaskRequirementGenerator

/// The candidates of the day's five tasks.
class TaskItemsForDailyTask : public Manager<TaskItemsForDailyTask> {
public:
    void init() override;
    std::vector<MergeItemQuantity> getItemsForTask(const IMergeTableController& tableController,
                                                   int taskLevel) const;

private:
    TaskItemLists listOfAllTasks_;
};

/*
 * Tells how much the board needs an item, so that its cell can be marked. The plain question is a
 * lookup in the set that the task controller keeps, while the state is worked out afresh from the
 * mixers and then the active level tasks.
 */
#include "board/rules/task_requirements.h"

#include "board/tables/merge_table_controller_interface.h"

namespace {

bool isNeededByMixer(const IMergeTableController& table, const std::string& itemId) {
    for (const auto& cell : table.mixers()) {
        if (MergeItemRequirementExtensions::containsAndNoCompleted(cell.content->requiredItems,
                                                                   itemId)) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace TaskControllerExtensions {

bool isRequiredForTask(const ITaskController& controller, const std::string& mergeItemId) {
    return controller.requiredForTasks().value().contains(mergeItemId);
}

ItemRequirementState getItemRequirementState(const ITaskController& controller,
                                             const std::string& itemId) {
    // A mixer that still lacks the item decides the state at once, whatever the tasks ask for.
    if (isNeededByMixer(*controller.tableController(), itemId)) {
        return ItemRequirementState::MixerComplete;
    }
    auto mark = ItemRequirementState::NoNeeded;
    for (const Ref<IBoardTask>& task : controller.activeLevelTasks().value()) {
        // Keeps the highest state of all tasks, which relies on the enumerators being declared in
        // rising order. Once FullComplete is reached no later task is examined.
        if (mark < ItemRequirementState::FullComplete && task->asksFor(itemId)) {
            mark = std::max(mark, task->halfCompleteState());
            // Asked only for tasks that want the item, since a task that can be finished says
            // nothing about other items.
            if (controller.canFinishTask(*task)) {
                mark = std::max(mark, task->fullCompleteState());
            }
        }
    }
    return mark;
}

} // namespace TaskControllerExtensions

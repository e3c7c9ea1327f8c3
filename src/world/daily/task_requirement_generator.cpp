/*
 * Picks one item for a generated task to ask for. TaskItemsForDailyTask::init turns the table of
 * groups and levels into five lists of catalog items, and must run before its getItemsForTask,
 * which otherwise finds no lists and returns nothing. The shared generator then narrows the chosen
 * list to groups that the player's generators can create and draws at random.
 */
#include "world/daily/task_requirement_generator.h"

#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_table_controller_interface.h"
#include "catalog/items_list.h"
#include "core/util/u_random.h"
#include "platform/base/lists.h"

#include <array>

namespace {

constexpr int DAILY_LISTS = 5;

/// The levels of one group that each of the day's tasks may ask for.
struct DailyCandidates {
    const char* groupId;
    std::array<std::vector<int>, DAILY_LISTS> levels;
};

// The position of a list is the task level. For makeup-item, task level 0 allows item levels 3 and
// 4, and task level 4 only 7; an empty list keeps the group out of that task.
const DailyCandidates DAILY_CANDIDATES[] = {
    {"makeup-item", {{{3, 4}, {4}, {5}, {5, 6}, {7}}}},
    {"spa-item", {{{1}, {1, 2}, {2}, {3}, {4}}}},
    {"clothes-item", {{{3}, {3, 4}, {5}, {5, 6}, {6, 7}}}},
    {"boutique-bag-item", {{{1}, {2, 3}, {3}, {3}, {4}}}},
    {"furniture-item", {{{2}, {3, 4}, {4, 5}, {6}, {7}}}},
    {"decor-item", {{{2, 3}, {4}, {4, 5}, {6}, {8}}}},
    {"shoes-item", {{{1}, {2}, {2}, {3}, {4}}}},
    {"hair-styling-equipment-item", {{{3}, {4}, {4}, {5}, {6}}}},
    {"hair-styling-tools-item", {{{1}, {}, {2}, {3}, {3}}}},
    {"hair-tools-creator", {{{}, {1}, {1}, {}, {2}}}},
    {"hats-item", {{{3}, {4}, {4}, {5}, {6, 7}}}},
};

} // namespace

OrderedSet<std::string>
TaskRequirementGenerator::getKnownGroups(const std::vector<const MergeItem*>& activeGenerators) {
    OrderedSet<std::string> groups;
    for (const MergeItem* generator : activeGenerators) {
        for (const MergeItem* made :
             DiscoveriesManager::Instance().getItemDependency(*generator).canCreate) {
            groups.insert(made->groupId);
        }
    }
    return groups;
}

std::vector<MergeItemQuantity>
TaskRequirementGenerator::getItemsForTask(const IMergeTableController& tableController,
                                          const TaskItemLists& listOfAllItems, int taskLevel,
                                          const std::string& oldGroupId) {
    // Without this check the upper bound of the clamp would be -1, below its lower bound.
    if (listOfAllItems.empty()) {
        return {};
    }
    // With five lists, a task level of 7 uses index 4, and -1 uses index 0.
    const auto& all = listOfAllItems[std::clamp(taskLevel, 0, Lists::count(listOfAllItems) - 1)];
    if (all.empty()) {
        return {};
    }
    OrderedSet<std::string> groups = getKnownGroups(tableController.getAllGenerators());
    // Two known groups are needed so that at least one is left after the old one goes.
    if (groups.size() >= 2) {
        groups.erase(oldGroupId);
    }
    std::vector<const MergeItem*> makeable = all;
    std::erase_if(makeable, [&](const MergeItem* item) { return !groups.contains(item->groupId); });
    // If the player can make none of the candidates, the draw uses the whole level, so a level
    // with candidates always yields one item.
    return {{URandom::getArrayRandomElement(makeable.empty() ? all : makeable)->serializeId(), 1}};
}

void TaskItemsForDailyTask::init() {
    listOfAllTasks_ = TaskItemLists(DAILY_LISTS);
    for (const auto& [groupId, levels] : DAILY_CANDIDATES) {
        for (int list = 0; list < DAILY_LISTS; ++list) {
            for (const int level : levels[list]) {
                // Levels that the catalog does not have are passed over, so no null pointer enters
                // the lists.
                if (const MergeItem* item = ItemsList::Instance().getItem(groupId, level)) {
                    listOfAllTasks_[list].push_back(item);
                }
            }
        }
    }
}

std::vector<MergeItemQuantity>
TaskItemsForDailyTask::getItemsForTask(const IMergeTableController& tableController,
                                       int taskLevel) const {
    return TaskRequirementGenerator::getItemsForTask(tableController, listOfAllTasks_, taskLevel);
}

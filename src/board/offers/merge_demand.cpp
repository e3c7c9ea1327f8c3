/*
 * Sums up what the active board tasks still lack, sorted by merge group. The tasks' requirements
 * are added up first, then reduced by what stands on the board, and only then spread over the
 * lower levels, so those cover the missing items alone. Flash sales and mixers read the result
 * through getItems().
 */
#include "board/offers/merge_demand.h"

#include <algorithm>

#include "board/tables/merge_table_controller_interface.h"
#include "catalog/items_list.h"
#include "task_catalog/task_controller.h"

namespace {

using ItemDemands = OrderedMap<const MergeItem*, MergeItemDemand>;

bool counts(TaskType task, DemandType type) {
    return type == DemandType::MainTask
               ? task == TaskType::MainTask || task == TaskType::MainTaskUnlimited
               : task == TaskType::TournamentTask;
}

// An item barred from advertising may still be let into bubbles; other items get both modes.
DemandMode modeOf(const MergeItem& item) {
    if (!item.prohibitAdvertising) {
        return DemandMode::AllowAdvertising | DemandMode::AllowBubble;
    }
    return item.allowBubble ? DemandMode::AllowBubble : DemandMode::None;
}

void add(ItemDemands& demands, const MergeItemDemand& more) {
    MergeItemDemand* present = demands.find(more.item);
    if (!present) {
        demands.set(more.item, more);
        return;
    }
    present->demand += more.demand;
    // The nearest use wins: an item that one task asks for itself (0) and another needs two levels
    // further up (2) keeps 0.
    present->levelsTillRequiredForTask =
        std::min(present->levelsTillRequiredForTask, more.levelsTillRequiredForTask);
    present->demandMode = present->demandMode | more.demandMode;
}

ItemDemands requiredItems(const ITaskController& controller, DemandType type) {
    ItemDemands required;
    for (const Ref<IBoardTask>& task : controller.activeLevelTasks().value()) {
        for (const MergeItemQuantity& quantity : task->mergeItems()) {
            const MergeItem* item = quantity.item();
            if (item && counts(task->getTaskType(), type)) {
                add(required, {item, quantity.amount, 0, modeOf(*item)});
            }
        }
    }
    return required;
}

/// What it would take of each lower level alone to merge the missing items.
ItemDemands lowerLevels(const ItemDemands& required) {
    ItemDemands lower;
    for (const auto& [item, entry] : required) {
        for (int below = 1; item->isMergeable() && below <= item->level; ++below) {
            const MergeItem* part =
                ItemsList::Instance().getItem(item->groupId, item->level - below);
            if (!part->prohibitAdvertising) {
                // Two of a level make one of the next, so the amount doubles per step down: 3
                // missing items of level 2 become 6 of level 1 and 12 of level 0.
                add(lower, {part, entry.demand << below, below, entry.demandMode});
            }
        }
    }
    return lower;
}

} // namespace

MergeDemand MergeDemand::getCurrentDemand(const ITaskController& controller, DemandType type) {
    const Ref<IMergeTableController> board = controller.tableController();
    ItemDemands required = requiredItems(controller, type);
    for (auto& [item, entry] : required) {
        // Has to come before lowerLevels(). It stops at 0: 5 wanted with 2 on the board leave 3,
        // with 7 on the board 0.
        entry.demand = std::max(0, entry.demand - board->getItemsAmount(item->serializeId()));
    }

    MergeDemand total;
    for (const ItemDemands& demands : {required, lowerLevels(required)}) {
        for (const auto& [item, entry] : demands) {
            MergeGroupDemand& group = total.groupDemands[item->groupId];
            add(group.itemDemands, entry);
            if (board->getItemsAmount(item->serializeId()) > 0) {
                group.maxLevelInPossession = std::max(group.maxLevelInPossession, item->level);
            }
            // Entries with a demand of 0 and the lower levels count here too.
            total.maxTaskRequirementRarity = std::max(total.maxTaskRequirementRarity, item->rarity);
        }
    }
    return total;
}

std::vector<MergeItemDemand>
MergeDemand::getItems(const Callback<bool(const MergeItemDemand&)>& condition,
                      DemandMode mode) const {
    std::vector<MergeItemDemand> items;
    for (const auto& [groupId, group] : groupDemands) {
        for (const auto& [item, entry] : group.itemDemands) {
            // True when `mode` adds no bit that the entry lacks, so None lets all modes through.
            if ((entry.demandMode | mode) == entry.demandMode && condition(entry)) {
                items.push_back(entry);
            }
        }
    }
    return items;
}

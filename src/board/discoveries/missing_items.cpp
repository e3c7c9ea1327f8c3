/*
 * Decides which generator chests to give or offer when the main board lacks what its tasks need. A
 * fixed table ties the groups that a task may ask for to the generator that makes them and to the
 * chest that holds it. Both searches go through the active main tasks, match their required items
 * against the table and then check the board. findPrize() demands a gap in every task, while
 * findOfferPrizes() stops at the first gap it meets.
 */
#include "board/discoveries/missing_items.h"

#include <algorithm>

#include "app/scenes/main_line.h"
#include "board/items/merge_item_extension.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "task_catalog/task_controller.h"

namespace MissingItems {
namespace {

constexpr int MIN_DONE_MAP_TASKS = 2;
constexpr size_t MAX_PRIZES = 3;

/// Chains that tasks ask for, the generator level that makes them, and the chest that holds it.
struct MissingItemInfo {
    std::string_view groupIdsInTask[3];
    MergeItemId minItemOnTable;
    std::string_view chestGroupId;

    bool covers(const MergeItemQuantity& required) const {
        const MergeItem* item = required.item();
        return item && Lists::contains(groupIdsInTask, item->groupId);
    }
    const MergeItems& offerPrizes() const {
        // The chest's group must exist in the catalog, and prize() also needs it to have at least
        // one item.
        return ItemsList::Instance().getGroup(chestGroupId)->items;
    }
    const MergeItem* prize() const { return offerPrizes().front(); }
};

// clang-format off
const MissingItemInfo MISSING_ITEM_INFOS[] = {
    {{"furniture-item"},                    {"furniture-creator", 3},  "chest-gift-furniture"},
    {{"jewelry-item"},                      {"jewelry-creator", 2},    "chest-gift-jewelry-creator"},
    {{"hair-styling-equipment-item",
      "hair-styling-tools-item"},           {"hair-tools-creator", 4}, "chest-gift-hair-tools-creator"},
    {{"spa-item", "makeup-item"},           {"makeupspa-creator", 3},  "chest-gift-makeupspa-creator"},
    {{"clothes-item", "boutique-bag-item"}, {"clothes-creator", 3},    "chest-gift-clothes-creator"},
    {{"decor-item"},                        {"homedecor-creator", 3},  "chest-gift-homedecor-creator"},
    {{"hats-item", "sunglasses-creator",
      "sunglasses-item"},                   {"hats-creator", 3},       "chest-gift-hats-creator"},
    {{"shoe-box-item", "shoes-item"},       {"shoes-creator", 3},      "chest-gift-shoes-creator"},
};
// clang-format on

/// Whether the main board has the generator, or one of the chests stands on it or waits for it.
bool hasItemsToCompleteTask(const MergeItemId& minItem, const MergeItems& chests) {
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getMainTableController();
    const auto helps = [&](const MergeItem& item) {
        // A higher level of the generator serves as well: with a minimum of 3, level 4 counts and
        // level 2 does not. Chests are matched by address, as catalog objects.
        return (item.groupId == minItem.groupId && item.level >= minItem.level) ||
               Lists::contains(chests, &item);
    };
    return board->getItemsAmount(helps) > 0 ||
           std::ranges::any_of(board->pendingContent().value(), [&](const auto& waiting) {
               return Lists::contains(chests, waiting->item);
           });
}

BoardTaskList activeMainTasks() {
    const Ref<ITaskController> line = Provided<IMainLine>::get().taskController();
    // Without a task controller there are no tasks, and both searches come back empty.
    BoardTaskList tasks = line ? line->activeLevelTasks().value() : BoardTaskList();
    std::erase_if(tasks,
                  [](const auto& task) { return task->getTaskType() != TaskType::MainTask; });
    return tasks;
}

MergeItems prizesFor(const IBoardTask& task) {
    MergeItems prizes;
    for (const MissingItemInfo& row : MISSING_ITEM_INFOS) {
        const bool applies = std::ranges::any_of(
            task.mergeItems(), [&](const MergeItemQuantity& item) { return row.covers(item); });
        // Only the first chest level is looked for here, while findOfferPrizes() accepts any level
        // of the chest as help.
        if (applies && !hasItemsToCompleteTask(row.minItemOnTable, {row.prize()})) {
            prizes.push_back(row.prize());
        }
    }
    return prizes;
}

} // namespace

MergeItems findPrize() {
    if (Provided<IMainLine>::get().doneMapTasks() < MIN_DONE_MAP_TASKS) {
        return {};
    }
    MergeItems prizes;
    for (const Ref<IBoardTask>& task : activeMainTasks()) {
        const MergeItems forTask = prizesFor(*task);
        // One task that lacks nothing from the table is enough to cancel the whole prize,
        // including chests already collected for earlier tasks.
        if (forTask.empty()) {
            return {};
        }
        Lists::append(prizes, forTask);
    }
    // Repeats go before the cut, since two tasks may call for the same chest and would otherwise
    // use up two of the three places. The minimum keeps resize() from padding a shorter list with
    // null items.
    prizes = MergeItemExtension::getUniqueMergeItems(prizes);
    prizes.resize(std::min(prizes.size(), MAX_PRIZES));
    return prizes;
}

MergeItems findOfferPrizes() {
    for (const Ref<IBoardTask>& task : activeMainTasks()) {
        for (const MergeItemQuantity& required : task->mergeItems()) {
            // Takes the first table row that covers the item. If that generator or one of its
            // chests is present, the search moves on to the next requirement.
            const MissingItemInfo* row = Lists::findIf(
                MISSING_ITEM_INFOS, [&](const auto& each) { return each.covers(required); });
            if (row && !hasItemsToCompleteTask(row->minItemOnTable, row->offerPrizes())) {
                return row->offerPrizes();
            }
        }
    }
    return {};
}

std::vector<std::string_view> offerChestGroups() {
    std::vector<std::string_view> groups;
    for (const MissingItemInfo& row : MISSING_ITEM_INFOS) {
        // The views point into the constant table, so they stay valid after the function returns.
        groups.push_back(row.chestGroupId);
    }
    return groups;
}

} // namespace MissingItems

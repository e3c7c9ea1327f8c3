/*
 * Supplies the required item of a tournament task. The pools are written as pairs of group id and
 * item level; init turns them into catalog items, and getItemsForTask passes these lists to the
 * shared generator, which does the draw. init therefore has to run once the catalog can be
 * searched and before the first task is generated.
 */
#include "tournament/tournament_task_items.h"

#include "catalog/items_list.h"
#include "catalog/merge_item.h"

#include <array>
#include <utility>

namespace {

using Pool = std::vector<std::pair<const char*, int>>;

// These ids are the catalog's group keys. One that the catalog does not know raises no error: init
// leaves its entries out.
constexpr const char* MAKEUP = "makeup-item";
constexpr const char* CLOTHES = "clothes-item";
constexpr const char* FURNITURE = "furniture-item";
constexpr const char* LAMPS = "lamps-item";
constexpr const char* DECOR = "decor-item";
constexpr const char* SPA = "spa-item";
constexpr const char* BAGS = "boutique-bag-item";
constexpr const char* SHOES = "shoes-item";
constexpr const char* JEWELRY = "jewelry-item";
constexpr const char* HAIR_EQUIPMENT = "hair-styling-equipment-item";
constexpr const char* HAIR_TOOLS = "hair-styling-tools-item";

// An entry that stands twice is drawn twice as often.
const std::array<Pool, 3>& pools() {
    // The position in the array is the task level, 0 to 2, as getTasksLevel returns it. The item
    // levels rise with it but overlap: 1 to 3 in the first pool, 1 to 5 in the second, 3 to 8 in
    // the third. Repeats count as weight, so removing a duplicate changes the odds: level 2 makeup
    // fills two of the first pool's eleven entries.
    static const std::array<Pool, 3> lists{{
        {{MAKEUP, 2},
         {CLOTHES, 1},
         {FURNITURE, 3},
         {MAKEUP, 3},
         {LAMPS, 1},
         {DECOR, 1},
         {CLOTHES, 2},
         {MAKEUP, 2},
         {DECOR, 2},
         {FURNITURE, 2},
         {CLOTHES, 3}},
        {{MAKEUP, 3},         {MAKEUP, 4},     {CLOTHES, 4},    {SPA, 3},       {SPA, 5},
         {BAGS, 4},           {MAKEUP, 5},     {CLOTHES, 5},    {CLOTHES, 4},   {CLOTHES, 3},
         {FURNITURE, 3},      {SHOES, 3},      {FURNITURE, 5},  {LAMPS, 4},     {JEWELRY, 1},
         {SHOES, 3},          {DECOR, 3},      {DECOR, 4},      {CLOTHES, 5},   {HAIR_EQUIPMENT, 3},
         {HAIR_EQUIPMENT, 2}, {HAIR_TOOLS, 2}, {HAIR_TOOLS, 3}, {SHOES, 4},     {LAMPS, 3},
         {DECOR, 4},          {SHOES, 5},      {SPA, 3},        {FURNITURE, 2}, {FURNITURE, 3},
         {FURNITURE, 4},      {LAMPS, 4},      {MAKEUP, 5},     {CLOTHES, 4},   {BAGS, 1},
         {JEWELRY, 2}},
        {{MAKEUP, 6},
         {MAKEUP, 7},
         {CLOTHES, 8},
         {SPA, 3},
         {SPA, 4},
         {BAGS, 6},
         {MAKEUP, 7},
         {CLOTHES, 8},
         {CLOTHES, 7},
         {CLOTHES, 6},
         {HAIR_EQUIPMENT, 8},
         {FURNITURE, 5},
         {SHOES, 6},
         {FURNITURE, 7},
         {LAMPS, 4},
         {JEWELRY, 4},
         {SHOES, 5},
         {DECOR, 4},
         {DECOR, 5},
         {CLOTHES, 5},
         {HAIR_EQUIPMENT, 7},
         {HAIR_EQUIPMENT, 6},
         {HAIR_TOOLS, 5},
         {HAIR_TOOLS, 5},
         {HAIR_TOOLS, 6},
         {SHOES, 4},
         {DECOR, 4},
         {SHOES, 5},
         {SPA, 5},
         {FURNITURE, 5},
         {FURNITURE, 6},
         {LAMPS, 4},
         {FURNITURE, 7},
         {LAMPS, 3},
         {MAKEUP, 5},
         {CLOTHES, 6},
         {BAGS, 5},
         {JEWELRY, 3}},
    }};
    return lists;
}

} // namespace

void TaskItemsForTournamentTask::init() {
    // Cleared first, so that a second init does not append three more pools behind the old ones.
    listOfAllItems_.clear();
    for (const Pool& pool : pools()) {
        // The list is added before its items are looked up, so a pool with no known item still
        // keeps its place and the later levels do not shift. The reference is used only until the
        // next emplace_back, which may move the lists.
        std::vector<const MergeItem*>& items = listOfAllItems_.emplace_back();
        for (const auto& [groupId, level] : pool) {
            if (const MergeItem* item = ItemsList::Instance().getItem(groupId, level)) {
                items.push_back(item);
            }
        }
    }
}

std::vector<MergeItemQuantity>
TaskItemsForTournamentTask::getItemsForTask(const IMergeTableController& tableController,
                                            const std::vector<MergeItemQuantity>* currentItems,
                                            int taskLevel) const {
    std::string oldGroup;
    // Only the first item of the current task counts. With no task, no items, or an item that
    // cannot be resolved, no group is set to be avoided.
    if (currentItems && !currentItems->empty()) {
        if (const MergeItem* item = currentItems->front().item()) {
            oldGroup = item->groupId;
        }
    }
    return TaskRequirementGenerator::getItemsForTask(tableController, listOfAllItems_, taskLevel,
                                                     oldGroup);
}

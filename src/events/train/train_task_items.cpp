/*
 * Turns the board's generators into the entries of a new order, and two fixed tables into its
 * prizes. For an order, the generators become candidate groups, the groups already asked for are
 * removed, and a group and a level are drawn for each entry. The restriction check uses a list
 * that is parsed from the remote configuration once and then kept, while the generators are read
 * anew on each draw.
 */
#include "events/train/train_task_items.h"

#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "core/util/u_random.h"
#include "economy/rewards/event_tables.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "platform/base/ordered.h"
#include "platform/base/strings.h"
#include "world/daily/task_requirement_generator.h"

#include <algorithm>
#include <optional>

namespace {

// Plain literals, so that the tables below can be constexpr; prizeOf makes a benefit of an entry
// only once it is drawn.
struct PrizeEntry {
    const char* groupId;
    int level;
};

constexpr PrizeEntry COMMON_PRIZES[] = {{"crystal-item", 2},
                                        {"crystal-item", 3},
                                        {"chest-gift-energy", 0},
                                        {"booster-split-item", 1},
                                        {"booster-supercharger-item", 1}};
// The same groups as in the common table at higher levels: crystals at 4 and 5 instead of 2 and 3,
// the others one level up.
constexpr PrizeEntry PREMIUM_PRIZES[] = {{"crystal-item", 4},
                                         {"crystal-item", 5},
                                         {"chest-gift-energy", 1},
                                         {"booster-split-item", 2},
                                         {"booster-supercharger-item", 2}};

TrainPrizeItem prizeOf(const PrizeEntry& entry, bool isUnlocked) {
    return {TransactionBenefit::mergeItemBenefit(entry.groupId, entry.level, 1,
                                                 BonusGiftExtensions::MAIN_TABLE_ID),
            isUnlocked};
}

/// The groups that the board's generators make, in a random order of the generators, that reach
/// the highest level asked for.
std::vector<std::string> candidateGroups(const std::vector<int>& requiredItemLevels) {
    const MergeItems generators =
        MergeTablesManager::Instance().getMainTableController()->getAllGenerators();
    if (generators.empty()) {
        return {};
    }
    // Keeps one generator per group, the one of the highest level: with levels 3, 5 and 4 of a
    // group on the board, 5 stays. At equal levels the first one found stays.
    OrderedMap<std::string, const MergeItem*> highest;
    for (const MergeItem* generator : generators) {
        const MergeItem* known = highest.valueOr(generator->groupId, nullptr);
        if (!known || generator->level > known->level) {
            highest.set(generator->groupId, generator);
        }
    }
    MergeItems kept;
    for (const auto& [groupId, generator] : highest) {
        kept.push_back(generator);
    }
    URandom::shuffleArray(kept, Random::shared());
    // Needs a non-empty list, which getRequiredItems ensures by returning early. A group has to
    // reach the highest level of the list: for {2, 5}, a group that ends at 4 is dropped.
    const int maxLevel = std::ranges::max(requiredItemLevels);
    std::vector<std::string> candidates;
    for (const std::string& groupId : TaskRequirementGenerator::getKnownGroups(kept)) {
        const MergeItemGroup* group = ItemsList::Instance().getGroup(groupId);
        if (group && group->getMaxLevel() >= maxLevel) {
            candidates.push_back(groupId);
        }
    }
    return candidates;
}

// One free level is enough: a group restricted at 3 passes for {3, 4} because of 4.
bool hasAllowedLevel(const std::string& groupId, const std::vector<int>& levels) {
    return std::ranges::any_of(
        levels, [&](int level) { return !TrainTaskItems::itemIsRestricted(groupId, level); });
}

} // namespace

std::vector<MergeItemQuantity>
TrainTaskItems::getRequiredItems(int requiredItemsCount, const std::vector<int>& requiredItemLevels,
                                 const std::vector<MergeItemQuantity>& existItems) {
    if (requiredItemLevels.empty()) {
        return {};
    }
    std::vector<std::string> candidates = candidateGroups(requiredItemLevels);
    for (const MergeItemQuantity& exist : existItems) {
        if (const MergeItem* item = exist.item()) {
            std::erase(candidates, item->groupId);
        }
    }
    // From here on the list is not empty, which the fallback draw below relies on.
    if (candidates.empty()) {
        candidates.emplace_back(DEFAULT_TASK_ITEM_GROUP);
    }
    std::vector<std::string> eligible;
    for (const std::string& groupId : candidates) {
        if (hasAllowedLevel(groupId, requiredItemLevels)) {
            eligible.push_back(groupId);
        }
    }

    std::vector<MergeItemQuantity> entries;
    for (int i = 0; i < requiredItemsCount; ++i) {
        std::string groupId;
        // A drawn group leaves the list, so that the next entry moves on to another. With two
        // eligible groups and three entries, the third comes from all the candidates and may
        // repeat one.
        if (!eligible.empty()) {
            const int drawn = Random::shared().range(0, Lists::count(eligible));
            groupId = eligible[drawn];
            eligible.erase(eligible.begin() + drawn);
        } else {
            groupId = URandom::getArrayRandomElement(candidates);
        }
        const int level = URandom::getArrayRandomElement(requiredItemLevels);
        // A group and level that give no quantity add no entry, so the result can be shorter than
        // requiredItemsCount.
        if (const auto quantity = ItemsList::Instance().getItemQuantity(groupId, level, 1)) {
            entries.push_back(*quantity);
        }
    }
    std::ranges::stable_sort(entries, [](const MergeItemQuantity& a, const MergeItemQuantity& b) {
        const MergeItem* left = a.item();
        const MergeItem* right = b.item();
        return std::tie(left->groupId, left->level) < std::tie(right->groupId, right->level);
    });
    return entries;
}

std::vector<TrainPrizeItem> TrainTaskItems::getPrizeItems(int commonPrizesCount,
                                                          int premiumPrizesCount) {
    // Every order pays the coins of content/events/train.json, which the server checks.
    std::vector<TrainPrizeItem> prizes{
        {EventTables::benefitAt(EventTables::file("train"), "orderPrize"), true}};
    // The coins count as a common prize: for 3, two more are drawn; for 1 or 0, the coins stay
    // alone. The same prize can be drawn twice.
    while (Lists::count(prizes) < commonPrizesCount) {
        prizes.push_back(prizeOf(URandom::getArrayRandomElement(COMMON_PRIZES), true));
    }
    for (int i = 0; i < premiumPrizesCount; ++i) {
        prizes.push_back(prizeOf(URandom::getArrayRandomElement(PREMIUM_PRIZES), false));
    }
    return prizes;
}

namespace {

const std::vector<MergeItemId>& restrictedItems() {
    // Filled on first use and unchanged until the process ends, so a configuration that arrives
    // later has no effect on it.
    static const std::vector<MergeItemId> items = TrainTaskItems::getRestrictedItems();
    return items;
}

} // namespace

bool TrainTaskItems::itemIsRestricted(std::string_view group, int level) {
    return std::ranges::any_of(restrictedItems(), [&](const MergeItemId& id) {
        return id.groupId == group && id.level == level;
    });
}

std::vector<MergeItemId> TrainTaskItems::getRestrictedItems() {
    std::vector<MergeItemId> items;
    const std::string value = RemoteConfig::getString(RC_KEY, "restrictedItems", "");
    for (const std::string& id : Strings::split(value, ',')) {
        if (const MergeItem* item = ItemsList::Instance().getItemById(id)) {
            items.push_back(MergeItemId::create(*item));
        }
    }
    return items;
}

/*
 * Builds rewards, counts the items in them, adds them up and converts them to and from JSON. The
 * single-kind factories set one field and leave the rest at their defaults, while the
 * `BonusGiftExtensions` functions change a gift in place and return it, so that calls can be
 * chained. Counting depends on the catalog in `ItemsList`; the rest works on the values alone.
 */
#include "economy/rewards/transaction_benefit.h"

#include "catalog/items_list.h"
#include "core/json/json.h"
#include "platform/base/lists.h"

#include <algorithm>

namespace {

bool isLockedChest(const MergeItem* item) {
    return item->productionRenewals == MergeItem::ProductionRenewals::TimeConstrainedLockedChest;
}

// The item itself is tested first, so a locked chest counts even when no group is found for it.
// Otherwise one locked chest anywhere in the group is enough to make every item of that group
// count.
bool isInChestChain(const MergeItem& item) {
    const MergeItemGroup* group = ItemsList::Instance().getGroup(item.groupId);
    return isLockedChest(&item) || (group && std::ranges::any_of(group->items, isLockedChest));
}

// Both conditions are needed: a locked chest has a different renewal kind, and so is never a timed
// generator itself.
bool isTimedGenerator(const MergeItem& item) {
    return item.productionMode == MergeItem::ProductionMode::EnergyProduction &&
           item.productionRenewals == MergeItem::ProductionRenewals::TimeConstrained;
}

// Adds up amounts, not entries: 3 of one matching item and 2 of another give 5. An entry whose id
// leads to no item is skipped.
int countItems(const TransactionBenefit& gift, bool (*counts)(const MergeItem&)) {
    int total = 0;
    for (const MergeItemBenefit& benefit : gift.mergeItems) {
        if (const MergeItem* item = benefit.item(); item && counts(*item)) {
            total += benefit.amount;
        }
    }
    return total;
}

} // namespace

TransactionBenefit TransactionBenefit::coinsBenefit(int amount) {
    return {.coins = amount};
}

TransactionBenefit TransactionBenefit::crystalsBenefit(int amount) {
    return {.crystals = amount};
}

TransactionBenefit TransactionBenefit::energyBenefit(int amount) {
    return {.energy = amount};
}

TransactionBenefit TransactionBenefit::unlimitedEnergyBenefit(std::int64_t time) {
    return {.unlimitedEnergy = time};
}

TransactionBenefit TransactionBenefit::avatarBenefit(std::string avatarId) {
    return {.avatars = {std::move(avatarId)}};
}

TransactionBenefit TransactionBenefit::taskDecorBenefit(std::vector<DecorId> decorIds) {
    return {.tasksDecors = std::move(decorIds)};
}

// Group and level are folded into the serialized id, the form in which a `MergeItemBenefit` names
// its item.
TransactionBenefit TransactionBenefit::mergeItemBenefit(std::string groupId, int level, int amount,
                                                        std::string tableId) {
    const MergeItemId id{std::move(groupId), level};
    return mergeItemBenefit({{id.serializeId(), amount}, std::move(tableId)});
}

// All quantities go to the same board, one entry each and in the given order; an empty list gives
// an empty reward.
TransactionBenefit
TransactionBenefit::mergeItemBenefit(const std::string& tableId,
                                     const std::vector<MergeItemQuantity>& quantities) {
    TransactionBenefit benefit;
    for (const MergeItemQuantity& quantity : quantities) {
        benefit.mergeItems.push_back(quantity.toMergeItemBenefit(tableId));
    }
    return benefit;
}

TransactionBenefit TransactionBenefit::mergeItemBenefit(MergeItemBenefit item) {
    return {.mergeItems = {std::move(item)}};
}

// Lists and balances count as soon as they are not empty, whatever amounts they hold, whereas
// plain numbers must be above zero. `category` is not asked, so a reward with nothing but a
// category has no benefits.
bool TransactionBenefit::hasBenefits() const {
    return !balances.isEmpty() || !tasksDecors.empty() || !mergeItems.empty() || !avatars.empty() ||
           extraEnergy || crystals > 0 || energy > 0 || unlimitedEnergy > 0 || coins > 0 ||
           tickets > 0 || experience > 0;
}

// Negative numbers are clamped before they are written, so -5 coins are treated just like 0 and do
// not survive a round trip. Amounts inside the lists and balances are passed on as they are.
JSONObject TransactionBenefit::toJSON() const {
    return JSONObject{{"balances", balances}}
        .setIfAny("tasksDecors", tasksDecors)
        .setIfAny("mergeItems", mergeItems)
        .setIfAny("crystals", std::max(crystals, 0))
        .setIfAny("energy", std::max(energy, 0))
        .setIfAny("unlimitedEnergy", std::max<std::int64_t>(unlimitedEnergy, 0))
        .setIfAny("coins", std::max(coins, 0))
        .setIfAny("tickets", std::max(tickets, 0))
        .setIfAny("experience", std::max(experience, 0))
        .set("extraEnergy", extraEnergy)
        .setIfAny("avatars", avatars)
        .set("category", category);
}

// The keys must stay the same as in `toJSON`, since each side names them separately; a new field
// has to be added to both.
void TransactionBenefit::fromJSON(const JSONObject& json) {
    json.read("balances", balances)
        .readIfPresent("tasksDecors", tasksDecors)
        .readIfPresent("mergeItems", mergeItems)
        .read("crystals", crystals)
        .read("energy", energy)
        .read("unlimitedEnergy", unlimitedEnergy)
        .read("coins", coins)
        .read("tickets", tickets)
        .read("experience", experience)
        .read("extraEnergy", extraEnergy)
        .readIfPresent("avatars", avatars)
        .read("category", category);
}

namespace BonusGiftExtensions {

TransactionBenefit& addMergeItem(TransactionBenefit& gift, const MergeItemId& mergeItemId,
                                 int amount, std::string tableId) {
    return addMergeItem(gift, {{mergeItemId.serializeId(), amount}, std::move(tableId)});
}

// Always appends: adding the same item twice leaves two entries, which `mergeBenefits` can later
// join into one.
TransactionBenefit& addMergeItem(TransactionBenefit& gift, MergeItemBenefit benefit) {
    gift.mergeItems.push_back(std::move(benefit));
    return gift;
}

TransactionBenefit& addDecorId(TransactionBenefit& gift, DecorId decorId) {
    gift.tasksDecors.push_back(std::move(decorId));
    return gift;
}

TransactionBenefit& addBalance(TransactionBenefit& gift, const std::string& balanceId, int value) {
    gift.balances.addToBalance(balanceId, value);
    return gift;
}

int getChestItemsCount(const TransactionBenefit& gift) {
    return countItems(gift, isInChestChain);
}

// An item is judged by its own fields, without the search through its group that chests get.
int getCreatorItemsCount(const TransactionBenefit& gift) {
    return countItems(gift, isTimedGenerator);
}

// Works in two passes: the first adds up numbers and collects item amounts, the second turns those
// amounts back into entries. An empty list gives an empty reward.
TransactionBenefit mergeBenefits(const std::vector<TransactionBenefit>& benefits) {
    TransactionBenefit sum;
    // Keyed by board and then by item, so equal items on different boards stay apart: 2 and 3 of
    // an item on "main" become one entry of 5, while 1 of it on another board remains its own
    // entry.
    OrderedMap<std::string, OrderedMap<std::string, int>> amountsByTable;
    for (const TransactionBenefit& benefit : benefits) {
        // Sums are not clamped, so a negative amount offsets the others: 10 and -4 give 6.
        sum.coins += benefit.coins;
        sum.crystals += benefit.crystals;
        sum.experience += benefit.experience;
        sum.energy += benefit.energy;
        sum.unlimitedEnergy += benefit.unlimitedEnergy;
        Lists::append(sum.avatars, benefit.avatars);
        for (const MergeItemBenefit& item : benefit.mergeItems) {
            amountsByTable[item.tableId][item.mergeItemSerializationId] += item.amount;
        }
    }
    for (const auto& [tableId, amounts] : amountsByTable) {
        for (const auto& [itemId, amount] : amounts) {
            sum.mergeItems.push_back({{itemId, amount}, tableId});
        }
    }
    return sum;
}

} // namespace BonusGiftExtensions

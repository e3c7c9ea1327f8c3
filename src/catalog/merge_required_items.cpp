#include "catalog/merge_required_items.h"

#include <algorithm>

#include "board/discoveries/discoveries_manager.h"
#include "board/discoveries/item_history.h"
#include "board/model/merge_cell_content.h"
#include "board/offers/merge_demand_manager.h"
#include "catalog/merge_item.h"
#include "platform/base/random.h"

namespace {

template <class Predicate>
ItemProbabilityPairs pairsWhere(ItemProbabilityPairs pairs, Predicate keepsItem) {
    std::erase_if(pairs, [&](const ItemProbabilityPair& pair) { return !keepsItem(pair.item); });
    return pairs;
}

ItemProbabilityPairs withoutTaskItems(const ItemProbabilityPairs& pairs) {
    const std::vector<MergeItemDemand> demanded =
        MergeDemandManager::Instance().getMainTasksDemand().getItems(
            [](const MergeItemDemand& item) { return item.demand > 0; },
            DemandMode::AllowAdvertising | DemandMode::AllowBubble);
    return pairsWhere(pairs, [&](const MergeItem* item) {
        return std::ranges::find(demanded, item, &MergeItemDemand::item) == demanded.end();
    });
}

/// The most desirable of the pairs: those that were not asked for lately and that no task needs.
ItemProbabilityPairs uniqueCandidates(const ItemProbabilityPairs& basic, const ItemHistory& history,
                                      bool useItemsFromTasks) {
    const ItemProbabilityPairs fresh =
        pairsWhere(basic, [&](const MergeItem* item) { return !history.isInHistory(*item); });
    if (useItemsFromTasks) {
        if (ItemProbabilityPairs preferred = withoutTaskItems(fresh); !preferred.empty()) {
            return preferred;
        }
    }
    if (!fresh.empty()) {
        return fresh;
    }
    const ItemProbabilityPairs last = pairsWhere(
        basic, [&](const MergeItem* item) { return history.getPlaceInHistory(*item) == 0; });
    return last.empty() ? basic : last;
}

/// Draws different items from the first pool until it runs out, then from the next.
MergeItems drawDifferent(std::vector<ItemProbabilityPairs> pools, int count, int totalProbability) {
    MergeItems drawn;
    for (ItemProbabilityPairs& pool : pools) {
        while (std::ssize(drawn) < count) {
            std::erase_if(pool, [&](const ItemProbabilityPair& pair) {
                return std::ranges::find(drawn, pair.item) != drawn.end();
            });
            if (pool.empty()) {
                break;
            }
            // The target spans the whole table, so a small pool often falls back to its first pair.
            const int target = Random::shared().range(0, totalProbability);
            drawn.push_back(ProbabilityManager::getRandomElement(pool, target)->item);
        }
    }
    return drawn;
}

} // namespace

void MergeRequiredItems::generateProbabilityPairs(const ItemsList& catalog) {
    probabilityPairs = ProbabilityManager::getProbabilityPairs(possibleItems, catalog);
    totalProbability = ProbabilityManager::getTotalProbability(probabilityPairs);
}

std::vector<MergeItemRequirement>
MergeRequiredItems::getItemsToCharge(const MergeCellContent& mixer,
                                     const MergeItems* availableGenerators,
                                     bool useItemsFromTasks) const {
    const int sequenceId = mixer.requiredItems.empty() ? 1 : mixer.requiredItems[0].sequenceId + 1;
    std::vector<MergeItemRequirement> requirements;
    const auto require = [&](std::string itemId) {
        const int amount = Random::shared().range(1, maxCountPerItem + 1);
        requirements.push_back({{std::move(itemId), amount}, 0, sequenceId});
    };

    if (sequenceId >= 0 && sequenceId < std::ssize(firstRequirements)) {
        for (const MergeItemId& id : firstRequirements[sequenceId]) {
            require(id.serializeId());
        }
        return requirements;
    }

    MergeDemandManager& demands = MergeDemandManager::Instance();
    const int count = Random::shared().range(minDifferentItems, maxDifferentItems + 1);
    std::optional<ItemHistory> history = demands.getItemHistory(mixer.item->serializeId());
    std::vector<ItemProbabilityPairs> pools;
    if (availableGenerators) {
        if (!history) {
            history = {
                MergeDemandManager::MAX_HISTORY_DEPTH_FOR_MIXERS, mixer.item->serializeId(), {}};
        }
        const ItemProbabilityPairs basic = getPairsMadeBy(*availableGenerators);
        pools = {uniqueCandidates(basic, *history, useItemsFromTasks), basic};
    }
    pools.push_back(probabilityPairs);

    for (const MergeItem* item : drawDifferent(std::move(pools), count, totalProbability)) {
        require(item->serializeId());
    }
    if (history) {
        for (const MergeItemRequirement& requirement : requirements) {
            history->updateRequiredHistory(requirement);
        }
        demands.updateItemHistory(*history);
    }
    return requirements;
}

ItemProbabilityPairs MergeRequiredItems::getPairsMadeBy(const MergeItems& generators) const {
    ItemProbabilityPairs pairs;
    for (const MergeItem* generator : generators) {
        const MergeItem* previous = nullptr;
        for (const MergeItem* product :
             DiscoveriesManager::Instance().getItemDependency(*generator).canCreate) {
            if (previous && previous->groupId == product->groupId) {
                continue;
            }
            previous = product;
            std::ranges::copy_if(
                probabilityPairs, std::back_inserter(pairs),
                [&](const auto& pair) { return pair.item->groupId == product->groupId; });
        }
    }
    return pairs;
}

MergeItems MergeRequiredItems::getPossibleItemsList() const {
    MergeItems items;
    for (const ItemProbabilityPair& pair : probabilityPairs) {
        items.push_back(pair.item);
    }
    return items;
}

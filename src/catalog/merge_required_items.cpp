/*
 * Decides what a mixer asks for next. The number of the request selects a scripted one while the
 * script lasts; after that, pools of weighted pairs are lined up by preference and different items
 * are drawn from them. The draws need the pairs and the total from generateProbabilityPairs, so
 * that has to run first. Random requests are handed to the mixer to remember, scripted ones are
 * not.
 */
#include "catalog/merge_required_items.h"

#include <algorithm>

#include "catalog/merge_item.h"
#include "platform/base/random.h"

namespace {

/// Draws different items from the first pool until it runs out, then from the next.
MergeItems drawDifferent(std::vector<ItemProbabilityPairs> pools, int count, int totalProbability) {
    MergeItems drawn;
    for (ItemProbabilityPairs& pool : pools) {
        while (std::ssize(drawn) < count) {
            // Removing what is already drawn keeps the items different, even if a pool lists one
            // twice or repeats an earlier pool. It also shrinks the pool on each pass, so the loop
            // ends. When the last pool runs out too, fewer than `count` items come back.
            std::erase_if(pool, [&](const ItemProbabilityPair& pair) {
                return std::ranges::find(drawn, pair.item) != drawn.end();
            });
            if (pool.empty()) {
                break;
            }
            // The target spans the whole table, so a small pool often falls back to its first pair.
            const int target = Random::shared().range(0, totalProbability);
            // The pool is not empty here, so getRandomElement returns a pair even for a target
            // beyond the pool's weights.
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
MergeRequiredItems::getItemsToCharge(IMixerOnBoard& mixer, const MergeItems* availableGenerators,
                                     bool useItemsFromTasks) const {
    const std::vector<MergeItemRequirement>& current = mixer.currentRequest();
    // The entries of one request share a number, so the first speaks for all. A fresh mixer starts
    // at 1.
    const int sequenceId = current.empty() ? 1 : current[0].sequenceId + 1;
    std::vector<MergeItemRequirement> requirements;
    const auto require = [&](std::string itemId) {
        const int amount = Random::shared().range(1, maxCountPerItem + 1);
        requirements.push_back({{std::move(itemId), amount}, 0, sequenceId});
    };

    // With three entries, 0 to 2, requests 1 and 2 are scripted and request 3 is the first random
    // one.
    if (sequenceId >= 0 && sequenceId < std::ssize(firstRequirements)) {
        for (const MergeItemId& id : firstRequirements[sequenceId]) {
            require(id.serializeId());
        }
        return requirements;
    }

    const int count = Random::shared().range(minDifferentItems, maxDifferentItems + 1);
    std::vector<ItemProbabilityPairs> pools;
    if (availableGenerators) {
        const ItemProbabilityPairs basic = getPairsMadeBy(*availableGenerators, mixer);
        pools = {mixer.preferredCandidates(basic, useItemsFromTasks), basic};
    }
    // The whole table comes last, so a request can still be filled when the generators make too
    // few different items.
    pools.push_back(probabilityPairs);

    for (const MergeItem* item : drawDifferent(std::move(pools), count, totalProbability)) {
        require(item->serializeId());
    }
    mixer.remember(requirements);
    return requirements;
}

ItemProbabilityPairs MergeRequiredItems::getPairsMadeBy(const MergeItems& generators,
                                                        const IMixerOnBoard& mixer) const {
    ItemProbabilityPairs pairs;
    for (const MergeItem* generator : generators) {
        const MergeItem* previous = nullptr;
        for (const MergeItem* product : mixer.itemsCreatedBy(*generator)) {
            // Products arrive sorted by group, so comparing with the last new group is enough. For
            // levels 0, 1 and 2 of one group, the first copies the pairs and the other two are
            // skipped.
            if (previous && previous->groupId == product->groupId) {
                continue;
            }
            previous = product;
            // The match is by group alone: every level that the table lists for the group comes
            // in, whether or not this generator makes it.
            std::ranges::copy_if(
                probabilityPairs, std::back_inserter(pairs),
                [&](const auto& pair) { return pair.item->groupId == product->groupId; });
        }
    }
    return pairs;
}

// An item that the table lists twice appears twice here, unlike in
// MergeProducedItems::getProducedItems.
MergeItems MergeRequiredItems::getPossibleItemsList() const {
    MergeItems items;
    for (const ItemProbabilityPair& pair : probabilityPairs) {
        items.push_back(pair.item);
    }
    return items;
}

/*
 * Flattens declared groups into weighted pairs and picks one by walking the running sum of their
 * weights. Callers keep the pairs with their total and draw the target themselves, so the choice
 * depends only on the target and the order of the pairs.
 */
#include "catalog/probability_manager.h"

#include <stdexcept>

#include "catalog/items_list.h"
#include "core/util/u_random.h"
#include "platform/base/log.h"

namespace ProbabilityManager {

ItemProbabilityPairs getProbabilityPairs(const std::vector<ProducedGroup>& groups,
                                         const ItemsList& catalog) {
    ItemProbabilityPairs pairs;
    for (const ProducedGroup& produced : groups) {
        const MergeItemGroup* group = catalog.getGroup(produced.groupId);
        if (!group) {
            throw std::runtime_error("GroupId: " + produced.groupId + " is not found");
        }
        for (const auto& [level, weight] : produced.levelProbabilityMap) {
            const MergeItem* item = group->getItemWithLevel(level);
            if (!item) {
                Log::error("Item in levelProbabilityMap map does not exist."
                           " ItemGroup - {0}; level - {1}. This item doesn't exist",
                           produced.groupId, level);
                // Skips the remaining levels of this group only; pairs already added stay, and the
                // next group follows.
                break;
            }
            pairs.push_back({item, weight, produced.postProcessor});
        }
    }
    URandom::shuffleArray(pairs);
    return pairs;
}

int getTotalProbability(const ItemProbabilityPairs& pairs) {
    int total = 0;
    for (const ItemProbabilityPair& pair : pairs) {
        total += pair.probability;
    }
    return total;
}

const ItemProbabilityPair* getRandomElement(const ItemProbabilityPairs& pairs, int target) {
    int sum = 0;
    for (const ItemProbabilityPair& pair : pairs) {
        // For weights 70, 20 and 10, target 69 gives the first pair, 70 the second and 90 the
        // third. A weight of 0 never matches.
        if (sum <= target && target < sum + pair.probability) {
            return &pair;
        }
        sum += pair.probability;
    }
    // Reached when the target lies outside the sum, as when the caller's total covers more pairs
    // than this list.
    return pairs.empty() ? nullptr : &pairs.front();
}

} // namespace ProbabilityManager

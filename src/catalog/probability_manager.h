#pragma once

#include <string>
#include <vector>

class ItemsList;
class MergeCellContent;
struct MergeItem;

/// Applied to the fresh content of a produced item before it is placed.
using MergeContentPostProcessor = void (*)(MergeCellContent&);

/// The levels of one group that a draw may give, with their weights.
struct ProducedGroup {
    struct LevelWeight {
        int level;
        int weight;
    };

    std::string groupId;
    std::vector<LevelWeight> levelProbabilityMap;
    MergeContentPostProcessor postProcessor = nullptr;
};

/// One outcome of a draw, ready to use.
struct ItemProbabilityPair {
    const MergeItem* item = nullptr;
    int probability = 0;
    MergeContentPostProcessor postProcessor = nullptr;
};

using ItemProbabilityPairs = std::vector<ItemProbabilityPair>;

/// Weighted draws of items.
namespace ProbabilityManager {

/// One pair for every level of every group, shuffled. Throws for a group that the catalog lacks.
ItemProbabilityPairs getProbabilityPairs(const std::vector<ProducedGroup>& groups,
                                         const ItemsList& catalog);
int getTotalProbability(const ItemProbabilityPairs& pairs);
/// The pair whose share of the running sum holds the target, else the first; null for no pairs.
const ItemProbabilityPair* getRandomElement(const ItemProbabilityPairs& pairs, int target);

} // namespace ProbabilityManager

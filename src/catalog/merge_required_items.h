#pragma once

#include <vector>

#include "catalog/merge_item_id.h"
#include "catalog/merge_item_quantity.h"
#include "catalog/probability_manager.h"

/// A mixer's requirement table: decides what it asks to be fed next.
struct MergeRequiredItems {
    int maxCountPerItem = 1;
    int maxDifferentItems = 1;
    int minDifferentItems = 1;
    std::vector<ProducedGroup> possibleItems;
    /// Scripted requests by their number. The first request is number 1, so entry 0 is never used.
    std::vector<std::vector<MergeItemId>> firstRequirements;
    /// The board asks only for what its generators can make.
    bool useOnlyActiveGenerators = false;
    ItemProbabilityPairs probabilityPairs;
    int totalProbability = 0;

    /// Looks the items up. The catalog calls it once, before the first draw.
    void generateProbabilityPairs(const ItemsList& catalog);

    /// The request that follows the mixer's current one. With `availableGenerators` it keeps to
    /// what they make and avoids the mixer's recent requests and, if `useItemsFromTasks`, what the
    /// main tasks need.
    std::vector<MergeItemRequirement>
    getItemsToCharge(const MergeCellContent& mixer,
                     const std::vector<const MergeItem*>* availableGenerators,
                     bool useItemsFromTasks) const;

    /// The pairs of every group that these generators make, once for each generator that makes it.
    ItemProbabilityPairs getPairsMadeBy(const std::vector<const MergeItem*>& generators) const;
    std::vector<const MergeItem*> getPossibleItemsList() const;
};

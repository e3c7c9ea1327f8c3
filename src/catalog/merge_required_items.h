#pragma once

#include <vector>

#include "catalog/merge_item_id.h"
#include "catalog/merge_item_quantity.h"
#include "catalog/probability_manager.h"

/// A mixer as its requirement table draws for it. The catalog knows only the table; the board that
/// holds the mixer knows its request, what the generators make and what the player asked for
/// lately.
class IMixerOnBoard {
public:
    virtual ~IMixerOnBoard() = default;

    /// The mixer's current request; empty for a fresh mixer.
    virtual const std::vector<MergeItemRequirement>& currentRequest() const = 0;
    /// The items that the generator can create, by group and then by level.
    virtual const std::vector<const MergeItem*>&
    itemsCreatedBy(const MergeItem& generator) const = 0;
    /// The candidates to draw from first: those that the mixer did not ask for lately and, if
    /// `useItemsFromTasks`, that no main task wants. It starts the mixer's history if need be.
    virtual ItemProbabilityPairs preferredCandidates(const ItemProbabilityPairs& basic,
                                                     bool useItemsFromTasks) = 0;
    /// Keeps a drawn request in the mixer's history, if it has one.
    virtual void remember(const std::vector<MergeItemRequirement>& request) = 0;
};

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
    getItemsToCharge(IMixerOnBoard& mixer, const std::vector<const MergeItem*>* availableGenerators,
                     bool useItemsFromTasks) const;

    /// The pairs of every group that these generators make, once for each generator that makes it.
    ItemProbabilityPairs getPairsMadeBy(const std::vector<const MergeItem*>& generators,
                                        const IMixerOnBoard& mixer) const;
    std::vector<const MergeItem*> getPossibleItemsList() const;
};

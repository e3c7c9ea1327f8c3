#pragma once

#include <string>
#include <vector>

#include "catalog/probability_manager.h"

/// One entry of a fixed sequence.
struct ProducedFixedItem {
    std::string groupId;
    int level = 0;
    MergeContentPostProcessor postProcessor = nullptr;
};

/// The result of one draw.
struct NewMergeItem {
    const MergeItem* item = nullptr;
    MergeContentPostProcessor postProcessor = nullptr;
};

/// An item's share of what a table produces, 0 to 1.
struct ProducedShare {
    const MergeItem* item;
    float share;
};

/// A production table: decides which item a producer releases next.
class MergeProducedItems {
public:
    /// Logs every weighted draw.
    static inline bool debugProbabilities = false;

    /// Every release is drawn over the weights of all the groups together.
    static MergeProducedItems weighted(std::vector<ProducedGroup> groups);
    /// The n-th release is the n-th item.
    static MergeProducedItems sequence(std::vector<ProducedFixedItem> items);
    /// The n-th release is drawn from the n-th group alone.
    static MergeProducedItems drawnSequence(const std::vector<ProducedGroup>& groups);

    /// A post-processor: the item arrives under a web. The board defines it beside the content that
    /// it covers, which the catalog does not know.
    static void switchToBlockedItem(MergeCellContent& content);

    /// Looks the items up. The catalog calls it once, before the first draw.
    void generateProbabilityPairs(const ItemsList& catalog);

    /// `creatingIndex` counts the releases so far; past the end of a sequence its last entry
    /// repeats. A weighted draw gives the preferred item instead whenever it could have.
    NewMergeItem getNext(int creatingIndex, const MergeItem* preferredGeneratedItem) const;

    /// The length of the sequence; 0 for a weighted table.
    int getFixedItemsCount() const;
    /// The entries of a drawn sequence.
    const std::vector<MergeProducedItems>& getFixedItems() const { return fixedRandomItems_; }
    const std::vector<ProducedGroup>& producedGroups() const { return producedGroups_; }
    std::vector<const MergeItem*> getProducedItems() const;
    /// The shares along which rarity spreads. They are not true probabilities: of an item listed
    /// twice only the last weight counts, and later entries of a drawn sequence weigh more.
    std::vector<ProducedShare> getProducedProbabilities() const;

private:
    const ItemProbabilityPair* draw(const MergeItem* preferred) const;

    std::vector<ProducedGroup> producedGroups_;
    std::vector<ProducedFixedItem> fixedItems_;
    std::vector<MergeProducedItems> fixedRandomItems_;
    ItemProbabilityPairs probabilityPairs_;
    int totalProbability_ = 0;
};

/*
 * Builds production tables, resolves them against the catalog and picks the next item from them. A
 * factory fills one of three lists, and generateProbabilityPairs then has to run before getNext or
 * the summaries, which read the resolved pairs and their total. A drawn sequence holds one nested
 * weighted table for each entry and passes each of these calls down to them. A plain sequence
 * picks by position, a weighted table by chance.
 */
#include "catalog/merge_produced_items.h"

#include <algorithm>

#include "catalog/items_list.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

namespace {

// Adds the item with a share of 0 if it is new. The result refers into the vector, so use it at
// once: the next insertion may move the elements.
float& shareOf(std::vector<ProducedShare>& shares, const MergeItem* item) {
    const auto found = std::ranges::find(shares, item, &ProducedShare::item);
    return found != shares.end() ? found->share : shares.emplace_back(item, 0.f).share;
}

float sumOf(const std::vector<ProducedShare>& shares) {
    float sum = 0;
    for (const ProducedShare& entry : shares) {
        sum += entry.share;
    }
    return sum;
}

/// Both summaries together, rescaled to a sum of 1.
std::vector<ProducedShare> join(const std::vector<ProducedShare>& a,
                                const std::vector<ProducedShare>& b) {
    const float total = sumOf(a) + sumOf(b);
    std::vector<ProducedShare> joined;
    for (const auto* shares : {&a, &b}) {
        for (const auto& [item, share] : *shares) {
            shareOf(joined, item) += share / total;
        }
    }
    return joined;
}

} // namespace

MergeProducedItems MergeProducedItems::weighted(std::vector<ProducedGroup> groups) {
    MergeProducedItems table;
    table.producedGroups_ = std::move(groups);
    return table;
}

MergeProducedItems MergeProducedItems::sequence(std::vector<ProducedFixedItem> items) {
    MergeProducedItems table;
    table.fixedItems_ = std::move(items);
    return table;
}

MergeProducedItems MergeProducedItems::drawnSequence(const std::vector<ProducedGroup>& groups) {
    MergeProducedItems table;
    for (const ProducedGroup& group : groups) {
        // Each group gets a table of its own, so its weights are totalled apart from those of the
        // other groups.
        table.fixedRandomItems_.push_back(weighted({group}));
    }
    return table;
}

void MergeProducedItems::generateProbabilityPairs(const ItemsList& catalog) {
    probabilityPairs_ = ProbabilityManager::getProbabilityPairs(producedGroups_, catalog);
    // A sequence has no produced groups, so the shuffled list is empty at this point and the pairs
    // follow in declared order. getNext relies on pair n belonging to fixed item n. The weight of
    // 1 only serves the summaries: four different items get a share of 0.25 each.
    for (const ProducedFixedItem& fixed : fixedItems_) {
        probabilityPairs_.push_back(
            {catalog.getItem(fixed.groupId, fixed.level), 1, fixed.postProcessor});
    }
    totalProbability_ = ProbabilityManager::getTotalProbability(probabilityPairs_);
    for (MergeProducedItems& entry : fixedRandomItems_) {
        entry.generateProbabilityPairs(catalog);
    }
}

NewMergeItem MergeProducedItems::getNext(int creatingIndex,
                                         const MergeItem* preferredGeneratedItem) const {
    // With three entries, index 5 becomes 2 and a negative index becomes 0. The inner max keeps
    // the upper bound at 0 for a weighted table, as clamp must not get a bound below its lower
    // one.
    const int position = std::clamp(creatingIndex, 0, std::max(getFixedItemsCount() - 1, 0));
    if (!fixedRandomItems_.empty()) {
        // The nested table is weighted and ignores the index, hence the 0.
        return fixedRandomItems_[position].getNext(0, preferredGeneratedItem);
    }
    // A plain sequence ignores the preferred item.
    const ItemProbabilityPair* pair =
        fixedItems_.empty() ? draw(preferredGeneratedItem) : &probabilityPairs_[position];
    return pair ? NewMergeItem{pair->item, pair->postProcessor} : NewMergeItem{};
}

const ItemProbabilityPair* MergeProducedItems::draw(const MergeItem* preferred) const {
    if (probabilityPairs_.empty()) {
        return nullptr;
    }
    // The number is drawn before the preferred item is looked up, so the shared generator advances
    // either way. A null preference matches nothing, since weighted pairs hold only items that
    // were found.
    const int target = Random::shared().range(0, totalProbability_);
    const auto wanted = std::ranges::find(probabilityPairs_, preferred, &ItemProbabilityPair::item);
    const ItemProbabilityPair* pair =
        wanted != probabilityPairs_.end()
            ? &*wanted
            : ProbabilityManager::getRandomElement(probabilityPairs_, target);
    if (debugProbabilities) {
        // The percentage is the place of the target within the total, not the chance of the item:
        // target 75 of 100 logs 75%.
        Log::info("New item {0}/{1}({2:.2f}%) {3}", target, totalProbability_,
                  100.f * target / totalProbability_, pair->item->serializeId());
    }
    return pair;
}

int MergeProducedItems::getFixedItemsCount() const {
    return static_cast<int>(fixedItems_.empty() ? fixedRandomItems_.size() : fixedItems_.size());
}

MergeItems MergeProducedItems::getProducedItems() const {
    MergeItems items;
    const auto add = [&items](const MergeItem* item) {
        if (item && std::ranges::find(items, item) == items.end()) {
            items.push_back(item);
        }
    };
    for (const ItemProbabilityPair& pair : probabilityPairs_) {
        add(pair.item);
    }
    for (const MergeProducedItems& entry : fixedRandomItems_) {
        std::ranges::for_each(entry.getProducedItems(), add);
    }
    return items;
}

std::vector<ProducedShare> MergeProducedItems::getProducedProbabilities() const {
    std::vector<ProducedShare> shares;
    for (const ItemProbabilityPair& pair : probabilityPairs_) {
        // The cast has to come before the division: 20 / 100 in integers would give 0.
        shareOf(shares, pair.item) = static_cast<float>(pair.probability) / totalProbability_;
    }
    for (const MergeProducedItems& entry : fixedRandomItems_) {
        // The first entry joins an empty list and keeps its shares. From then on the list so far
        // and the new entry count for half each: single-item entries A, B and C end at 0.25, 0.25
        // and 0.5.
        shares = join(shares, entry.getProducedProbabilities());
    }
    return shares;
}

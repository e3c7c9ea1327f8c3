/*
 * Sorts, deduplicates, converts and copies lists of items, contents and quantities, leaving the
 * caller's list as it was. The three sorts share comesBefore, so all of them order by group, then
 * level, with missing items in front.
 */
#include "board/items/merge_item_extension.h"

#include <algorithm>
#include <tuple>

namespace MergeItemExtension {
namespace {

/// Items that the catalog lacks come first.
bool comesBefore(const MergeItem* a, const MergeItem* b) {
    if (!a || !b) {
        // Two nulls compare as equal, which keeps this a strict weak ordering, as the sort
        // requires.
        return !a && b;
    }
    return std::tie(a->groupId, a->level) < std::tie(b->groupId, b->level);
}

} // namespace

MergeItems toMergeItemsOrderedList(MergeItems items) {
    std::ranges::stable_sort(items, comesBefore);
    return items;
}

MergeContents toMergeItemsOrderedList(MergeContents contents) {
    std::ranges::stable_sort(contents, comesBefore,
                             [](const auto& content) { return content->item; });
    return contents;
}

std::vector<MergeItemQuantity> toMergeItemsOrderedList(std::vector<MergeItemQuantity> quantities) {
    std::ranges::stable_sort(quantities, comesBefore, &MergeItemQuantity::item);
    return quantities;
}

std::vector<MergeItemBenefit>
toMergeItemBenefitList(const std::vector<MergeItemQuantity>& quantities,
                       const std::string& tableId) {
    std::vector<MergeItemBenefit> benefits;
    for (const MergeItemQuantity& quantity : quantities) {
        benefits.push_back(quantity.toMergeItemBenefit(tableId));
    }
    return benefits;
}

MergeItems getUniqueMergeItems(const MergeItems& items) {
    MergeItems unique;
    for (const MergeItem* item : items) {
        // Compares addresses and searches the result so far, which keeps the order but takes
        // quadratic time on long lists.
        if (item && std::ranges::find(unique, item) == unique.end()) {
            unique.push_back(item);
        }
    }
    return unique;
}

std::vector<MergeItemQuantity> toQuantities(const MergeItems& items) {
    std::vector<MergeItemQuantity> quantities;
    for (const MergeItem* item : items) {
        // Repeats are not summed: A, A gives two entries of 1. The items must not be null.
        quantities.push_back({item->serializeId(), 1});
    }
    return quantities;
}

MergeContents clone(const MergeContents& contents) {
    MergeContents clones;
    clones.reserve(contents.size());
    for (const Ref<MergeCellContent>& content : contents) {
        // Clones every entry, since copying the vector would only share the same contents.
        clones.push_back(content->clone());
    }
    return clones;
}

} // namespace MergeItemExtension

#pragma once

#include <string>
#include <vector>

#include "board/model/merge_cell_content.h"
#include "catalog/merge_item.h"
#include "catalog/merge_item_quantity.h"

/// Helpers over lists of items, contents and quantities.
namespace MergeItemExtension {

/// A stable sort by group id, then by level.
MergeItems toMergeItemsOrderedList(MergeItems items);
MergeContents toMergeItemsOrderedList(MergeContents contents);
std::vector<MergeItemQuantity> toMergeItemsOrderedList(std::vector<MergeItemQuantity> quantities);

std::vector<MergeItemBenefit>
toMergeItemBenefitList(const std::vector<MergeItemQuantity>& quantities,
                       const std::string& tableId);

/// Each item once, at its first appearance, and no nulls.
MergeItems getUniqueMergeItems(const MergeItems& items);

/// One of each.
std::vector<MergeItemQuantity> toQuantities(const MergeItems& items);

MergeContents clone(const MergeContents& contents);

} // namespace MergeItemExtension

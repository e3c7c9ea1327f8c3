#pragma once

#include <string>
#include <vector>

#include "catalog/merge_item.h"

/// A chain of items, each level merging into the next.
struct MergeItemGroup {
    std::string id;
    /// A translation key.
    std::string displayName;
    /// Some level of it is an energy generator.
    bool isGeneratorGroup = false;
    /// By level. A retired level holds the item that replaces it.
    MergeItems items;
    /// The levels as they were declared.
    std::vector<MergeItem> originalItems;

    int getMaxLevel() const { return static_cast<int>(items.size()) - 1; }

    const MergeItem* getItemWithLevel(int level) const {
        return level >= 0 && level <= getMaxLevel() ? items[level] : nullptr;
    }

    void replaceElement(int level, const MergeItem* newItem) {
        if (newItem && getItemWithLevel(level)) {
            items[level] = newItem;
        }
    }
};

#pragma once

#include <string>

struct MergeItem;
struct MergeItemInfo;

/// What the info panel says about a cell, in the player's language.
struct ItemDescription {
    /// The name, the level and what holds the item back.
    std::string title;
    /// What can be done with it.
    std::string text;

    static ItemDescription of(const MergeItem& item, const MergeItemInfo& info);
};

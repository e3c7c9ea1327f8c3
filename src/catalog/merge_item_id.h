#pragma once

#include <string>

struct MergeItem;

/// Names one level of an item group without looking it up in the catalog.
struct MergeItemId {
    std::string groupId;
    int level = 0;

    static MergeItemId create(const MergeItem& item);

    /// The group id, a colon and the 0-based level: "makeup-item:2".
    std::string serializeId() const;
    /// The catalog's item, or null.
    const MergeItem* item() const;

    bool operator==(const MergeItemId&) const = default;
};

#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/merge_item_group.h"
#include "catalog/merge_item_id.h"
#include "catalog/merge_item_quantity.h"

namespace catalog {
class GroupDeclaration;
}

/// Chooses the item that a placeholder id such as "next-generator-chest:0" stands for. Only the
/// board's discoveries know the player well enough to choose, so the game provides it.
class IPlaceholderItems {
public:
    virtual ~IPlaceholderItems() = default;
    /// None for an id that is no placeholder.
    virtual std::optional<std::string> tryReplaceSerializeId(std::string_view serializeId) = 0;
};

/// The catalog of every item in the game, built on first use and kept until the process ends.
/// No lookup fails: what the catalog lacks is null.
class ItemsList {
public:
    static ItemsList& Instance();
    ItemsList(const ItemsList&) = delete;

    /// In the order in which they were added, which decides how rarity spreads.
    const std::deque<MergeItemGroup>& itemGroups() const { return itemGroups_; }

    const MergeItemGroup* getGroup(std::string_view groupId) const;
    const MergeItem* getItem(std::string_view groupId, int level) const;
    const MergeItem* getItem(const MergeItemId& id) const { return getItem(id.groupId, id.level); }
    const MergeItem* getItemById(std::string_view id) const;
    /// Also resolves placeholder ids, through the `IPlaceholderItems` that the game provides.
    const MergeItem* getItemBySerializationId(std::string_view id) const;

    std::optional<MergeItemQuantity> getItemQuantity(std::string_view groupId, int level,
                                                     int quantity) const;
    static MergeItemQuantity getItemQuantity(const MergeItem& item, int quantity);
    static MergeItemBenefit getItemBenefit(const MergeItem& item, int quantity,
                                           std::string tableId);

    /// For the discoveries, which write the derived rarities and prices into the items.
    MergeItem& edit(const MergeItem& item);
    /// Takes back all that the discoveries wrote.
    void restoreDeclaredValues();

private:
    struct DeclaredValues {
        MergeItem* item;
        float rarity;
        bool prohibitSelling;
    };

    ItemsList();
    void fillInList();
    void addGroup(catalog::GroupDeclaration& declaration);
    void finish();
    void deriveDefaults(MergeItem& item, const MergeItemGroup& group) const;

    std::deque<MergeItemGroup> itemGroups_;
    // The keys point into the groups and items, which never move.
    std::unordered_map<std::string_view, MergeItemGroup*> groupsById_;
    std::unordered_map<std::string_view, const MergeItem*> items_;
    std::vector<DeclaredValues> declaredValues_;
};

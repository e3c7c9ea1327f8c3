/*
 * Builds the catalog of items once and answers lookups on it. Construction gathers the declared
 * groups, adds them in the fixed order of ids below, and only then derives defaults, since that
 * step reads the catalog itself. A last pass lets replacement items stand in for the ones that
 * name them, so a lookup by an old id gives the new item. The lookup maps hold views and pointers
 * into the groups, so neither the ids nor the item vectors may change once added.
 */
#include "catalog/items_list.h"

#include <algorithm>
#include <stdexcept>

#include "catalog/group_declaration.h"
#include "framework/patterns/provided.h"

namespace {

// clang-format off
constexpr std::string_view GROUP_ORDER[] = {
    "coins-item", "makeup-item", "shoes-item", "shoe-box-item", "shoes-creator", "hats-creator",
    "hats-item", "sunglasses-creator", "sunglasses-item", "spa-item", "makeupspa-creator",
    "furniture-creator", "furniture-item", "lamps-item", "boutique-bag-item", "clothes-creator",
    "clothes-item", "decor-item", "homedecor-creator", "jewelry-creator", "jewelry-item",
    "fruits-item", "jam-item", "marmalade-item", "hair-tools-creator",
    "hair-styling-equipment-item", "hair-styling-tools-item", "cameras-creator", "video-item",
    "carriers-item", "directors-gear-item", "plants-creator", "trees-item", "butterflies-item",
    "houseplants-item", "fruit-item", "kitchenware-creator", "tablesetting-item", "soup-item",
    "energy-item", "xp-item", "crystal-item", "chest-gift-energy", "chest-gift-levelup",
    "chest-gift-crystals", "chest-gift-makeupspa-creator", "chest-gift-shoes-creator",
    "chest-gift-hats-creator", "chest-gift-furniture", "chest-gift-jewelry-creator",
    "chest-gift-clothes-creator", "chest-gift-homedecor-creator", "chest-gift-hair-tools-creator",
    "chest-gift-cameras-creator", "chest-gift-plants-creator", "chest-gift-kitchenware-creator",
    "chest-web-makeupspa", "chest-web-shoes", "chest-web-hats", "chest-web-clothes",
    "chest-web-jewelry", "chest-web-homedecor", "chest-web-furniture",
    "chest-web-hair-styling-equipment", "chest-web-cameras", "chest-web-plants",
    "chest-web-kitchenware", "booster-split-item", "booster-supercharger-item",
    "booster-duplicate-item", "chest-gift-boosters", "piggy-gift-chest", "piggy-creator",
    "piggy-item", "halloween-candy-item", "halloween-creator", "zovorozev-event-awards-creator",
    "zovorozev-event-awards-item", "zovorozev-event-icecream-creator",
    "zovorozev-event-icecream-item", "zovorozev-event-mixer", "zovorozev-event-popcorn-creator",
    "zovorozev-event-popcorn-item", "zovorozev-event-sign-creator", "zovorozev-event-sign-item",
    "zovorozev-event-sign-web-creator", "zovorozev-event-awards-chest-gift",
    "zovorozev-event-icecream-chest-gift", "zovorozev-event-popcorn-chest-gift",
    "zovorozev-event-chest-web-awards", "zovorozev-event-chest-web-ice-cream",
    "zovorozev-event-chest-web-popcorn", "zovorozev-event-coins-item", "christmas-mixer",
    "flowerstand-creator", "houseplants-creator", "cleaning-creator", "cleaning-item",
    "makeupbags-item", "sports-balls", "sports-creator", "sports-elements", "sports-on-wheels",
    "chest-gift-cleaning-creator",
};
// clang-format on

bool isEnergyGenerator(const MergeItem& item) {
    return item.productionMode == MergeItem::ProductionMode::EnergyProduction;
}

bool isAllowSellingIfNotLast(const MergeItem& item, const MergeItemGroup& group) {
    // The group half matters for levels that produce nothing themselves: one energy producer
    // anywhere in the group is enough to set this for all its levels.
    return isEnergyGenerator(item) || group.isGeneratorGroup;
}

bool getProhibitStatus(const MergeItem& item) {
    return !item.allowSelling && item.giftOnly;
}

} // namespace

ItemsList& ItemsList::Instance() {
    // The constructor must not call Instance(), because re-entering the initialization of a local
    // static is undefined behaviour; the steps below pass *this instead. If the constructor
    // throws, the next call tries again.
    static ItemsList catalog;
    return catalog;
}

ItemsList::ItemsList() {
    fillInList();
    finish();
}

void ItemsList::fillInList() {
    using namespace catalog;
    Declarations declared;
    for (auto family : {mainGenerators, mainChains, retiredGroups, currencies, boosters, webChests,
                        giftChests, eventGroups}) {
        std::ranges::move(family(), std::back_inserter(declared));
    }
    // The loop below walks the order, so a declared group missing from it would be dropped
    // silently; comparing the counts stops that. If one group is left out and another id is listed
    // without a declaration, the counts agree, but the loop throws on that id.
    if (declared.size() != std::size(GROUP_ORDER)) {
        throw std::logic_error("Every declared item group needs its place in the catalog's order");
    }
    for (std::string_view id : GROUP_ORDER) {
        const auto declaration = std::ranges::find(declared, id, &GroupDeclaration::id);
        if (declaration == declared.end()) {
            throw std::logic_error("No item group is declared as " + std::string(id));
        }
        addGroup(*declaration);
    }
}

void ItemsList::addGroup(catalog::GroupDeclaration& declaration) {
    // A deque keeps its elements in place while it grows at the end, so the pointers and string
    // views taken here stay valid as later groups follow.
    MergeItemGroup& group = itemGroups_.emplace_back();
    group.id = declaration.id();
    group.displayName = declaration.displayName();
    // The levels move to their final home before any pointer to them is taken. From here on the
    // vector must not grow, shrink or be reassigned.
    group.originalItems = std::move(declaration.levels());
    group.isGeneratorGroup = std::ranges::any_of(group.originalItems, isEnergyGenerator);
    for (MergeItem& item : group.originalItems) {
        // The level is the number of items already listed, so the first gets 0 and the second 1;
        // this relies on push_back coming after. It must also precede the map entry, whose key is
        // a view of the id set here.
        item.placeIn(group.id, static_cast<int>(group.items.size()));
        group.items.push_back(&item);
        items_[item.serializeId()] = &item;
    }
    groupsById_[group.id] = &group;
}

void ItemsList::finish() {
    // Waits until every group is in, because a group may draw from one added later: hats-creator
    // comes before hats-item.
    for (MergeItemGroup& group : itemGroups_) {
        for (MergeItem& item : group.originalItems) {
            deriveDefaults(item, group);
            // Recorded after the defaults, so restoring brings back prohibitSelling as derived
            // here, not as first declared.
            declaredValues_.push_back({&item, item.rarity, item.prohibitSelling});
        }
    }
    // The replaced item stays in originalItems, which keeps its id string alive as a map key,
    // while the id map leads to the target: "flowerstand-creator:4" then finds makeup-item at
    // level 0.
    for (MergeItemGroup& group : itemGroups_) {
        for (const MergeItem& item : group.originalItems) {
            if (!item.replaceWithGroupId.empty()) {
                const MergeItem* target = getItem(item.replaceWithGroupId, item.replaceWithLevel);
                group.replaceElement(item.level, target);
                items_[item.serializeId()] = target;
            }
        }
    }
}

void ItemsList::deriveDefaults(MergeItem& item, const MergeItemGroup& group) const {
    if (item.producedItems) {
        item.producedItems->generateProbabilityPairs(*this);
        // A fixed sequence sets the limit to its own length, over any declared one; a count of 0
        // leaves the limit alone. This comes first because the batch steps below build on the
        // limit.
        if (const int sequenceLength = item.producedItems->getFixedItemsCount()) {
            item.productionLimit = sequenceLength;
        }
    }
    // A locked chest's batch is at least its limit: with a sequence of 5 items and no declared
    // batch, the limit, the batch and the minimum batch all end up as 5.
    if (item.productionRenewals == MergeItem::ProductionRenewals::TimeConstrainedLockedChest) {
        item.productionItemsInBatch = std::max(item.productionItemsInBatch, item.productionLimit);
    }
    // 0 means that no minimum was declared, and a whole batch is then required: a batch of 39
    // gives a minimum of 39.
    if (item.minBatchSize == 0) {
        item.minBatchSize = item.productionItemsInBatch;
    }
    // This can add a ban but not lift one: a declared ban stays, and a gift-only item gets one
    // unless it allows selling.
    item.prohibitSelling = item.prohibitSelling || getProhibitStatus(item);
    item.allowSellingIfNotLast = isAllowSellingIfNotLast(item, group);
    if (item.requiredItems) {
        item.requiredItems->generateProbabilityPairs(*this);
    }
}

const MergeItemGroup* ItemsList::getGroup(std::string_view groupId) const {
    const auto found = groupsById_.find(groupId);
    return found == groupsById_.end() ? nullptr : found->second;
}

const MergeItem* ItemsList::getItem(std::string_view groupId, int level) const {
    const MergeItemGroup* group = getGroup(groupId);
    return group ? group->getItemWithLevel(level) : nullptr;
}

const MergeItem* ItemsList::getItemById(std::string_view id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

const MergeItem* ItemsList::getItemBySerializationId(std::string_view id) const {
    // The catalog is asked first, so the provider is consulted just for ids it lacks. The
    // provider's answer is looked up once and not resolved again; an answer that matches no item
    // gives null.
    if (const MergeItem* item = getItemById(id)) {
        return item;
    }
    const std::optional<std::string> realId =
        Provided<IPlaceholderItems>::get().tryReplaceSerializeId(id);
    return realId ? getItemById(*realId) : nullptr;
}

std::optional<MergeItemQuantity> ItemsList::getItemQuantity(std::string_view groupId, int level,
                                                            int quantity) const {
    const MergeItem* item = getItem(groupId, level);
    return item ? std::optional(getItemQuantity(*item, quantity)) : std::nullopt;
}

MergeItemQuantity ItemsList::getItemQuantity(const MergeItem& item, int quantity) {
    return {item.serializeId(), quantity};
}

MergeItemBenefit ItemsList::getItemBenefit(const MergeItem& item, int quantity,
                                           std::string tableId) {
    return getItemQuantity(item, quantity).toMergeItemBenefit(std::move(tableId));
}

MergeItem& ItemsList::edit(const MergeItem& item) {
    // Goes through the item's own group id and level to reach the mutable original without a const
    // cast. The item must have its place in the catalog: an unknown group throws
    // std::out_of_range, and the level must lie within the group.
    return groupsById_.at(item.groupId)->originalItems[item.level];
}

void ItemsList::restoreDeclaredValues() {
    for (const auto& [item, rarity, prohibitSelling] : declaredValues_) {
        item->rarity = rarity;
        item->forbidRarityOverride = false;
        item->prohibitSelling = prohibitSelling;
    }
}

/*
 * Builds the production graph from the catalog and writes the values derived from it back into the
 * catalog. Items are first gathered into chains, and the chains are linked by what they produce.
 * Declared rarities are then spread from producers to products, and prices are computed from the
 * resulting rarities. Last, the item links are condensed into links between groups. The
 * constructor runs all of this in a fixed order, and afterwards the lookups only read.
 */
#include "board/discoveries/item_dependency_graph.h"

#include <algorithm>
#include <fmt/core.h>

#include "board/items/merge_item_extension.h"
#include "catalog/items_list.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"

namespace {

constexpr float PRODUCTION_LIMIT_RARITY_MULTIPLIER = 5;
constexpr float SELL_PRICE_PER_RARITY = 0.3f;

/// How much more the next level is worth than this item: a little less than double.
float levelFactor(const MergeItem& item) {
    // Level 1 gives 2 - 0.02 = 1.98 and level 10 gives 1.89, so the growth slows along a chain.
    return 2 - 0.01f * static_cast<float>(item.level + 1);
}

/// A rarity is only ever lowered, so that spreading it comes to an end.
bool lower(float& rarity, float candidate) {
    // A rarity of 0 means unknown and accepts any candidate. An equal candidate is refused too,
    // otherwise chains that produce each other would keep passing the same value round.
    if (rarity > 0 && candidate >= rarity) {
        return false;
    }
    rarity = candidate;
    return true;
}

/// The share of a chain's worth that falls on one product of its top level.
float rarityPerProduct(const MergeItemDependency& chain) {
    const MergeItem& top = *chain.mergeSiblings.back();
    // A chain of rarity 100 whose top item has a production limit of 10 yields 100 * 5 / 10 = 50
    // per product. Without a limit, a batch of 4 yields 25, and a batch size of 0 counts as 1.
    if (top.productionLimit >= 1) {
        return chain.rarity * PRODUCTION_LIMIT_RARITY_MULTIPLIER /
               static_cast<float>(top.productionLimit);
    }
    return chain.rarity / static_cast<float>(std::max(top.productionItemsInBatch, 1));
}

/// Prices rise strictly along a chain, from 1 up.
int matchPrice(int price, int previous) {
    // Rounded prices of 0, 0 and 3 become 1, 2 and 3, given that the caller starts each chain with
    // a previous price of 0.
    return std::max(price, previous + 1);
}

MergeItems uniqueInOrder(const MergeItems& items) {
    using namespace MergeItemExtension;
    return toMergeItemsOrderedList(getUniqueMergeItems(items));
}

} // namespace

void MergeGroupDependency::add(GroupIds& groups, const std::string& id) const {
    if (id != groupId_) {
        groups.insert(id);
    }
}

void MergeGroupDependency::finishBuild() {
    for (const std::string& parent : createdFromGroups_) {
        neighbourGroups_.erase(parent);
    }
}

std::string MergeGroupDependency::toString() const {
    const auto list = [](const GroupIds& groups) { return Strings::join(groups.items(), ", "); };
    return fmt::format("\ngroupId: {}\nparents:\n{}\nchildren:\n{}\nneighbours:\n{}", groupId_,
                       list(createdFromGroups_), list(canCreateGroups_), list(neighbourGroups_));
}

ItemDependencyGraph::ItemDependencyGraph(ItemsList& catalog) : catalog_(catalog) {
    // Comes first because the steps below overwrite rarities, prices and selling flags in this
    // same catalog. Each of them relies on the one before: rarity needs the links, and prices need
    // the final rarity.
    catalog_.restoreDeclaredValues();
    buildDependencyGraph();
    setFromGiftOnly();
    calculateRarity();
    assignPrices();
    buildGroupDependencies();
}

const MergeItemDependency& ItemDependencyGraph::getItemDependency(const MergeItem& item) const {
    return *dependencies_.at(&item);
}

const MergeGroupDependency&
ItemDependencyGraph::getGroupDependency(const std::string& groupId) const {
    return mergeGroupDependencies_.at(groupId);
}

MergeItemDependency& ItemDependencyGraph::dependencyOf(const MergeItem& item) {
    if (const auto known = dependencies_.find(&item); known != dependencies_.end()) {
        return *known->second;
    }
    const MergeItemGroup& group = *catalog_.getGroup(item.groupId);
    // Taking the group's first item makes the chain's rarity the same whichever mergeable sibling
    // is met first.
    const MergeItem* anchor = item.isMergeable() ? group.items.front() : &item;
    // Appending to a deque leaves references to its elements valid. The pointers in dependencies_
    // and the references that callers hold while further chains are added depend on this.
    MergeItemDependency& dependency = groupedDependencies_.emplace_back();
    dependency.rarity = anchor->rarity;
    for (const MergeItem* sibling : group.items) {
        if (sibling == anchor || sibling->isMergeable()) {
            dependency.mergeSiblings.push_back(sibling);
            dependencies_[sibling] = &dependency;
        }
    }
    return dependency;
}

void ItemDependencyGraph::buildDependencyGraph() {
    for (const MergeItemGroup& group : catalog_.itemGroups()) {
        for (const MergeItem* item : group.items) {
            MergeItemDependency& dependency = dependencyOf(*item);
            if (!item->producedItems) {
                continue;
            }
            // Sorted, so that the order of the graph does not follow the shuffle of the draws.
            for (const MergeItem* product :
                 uniqueInOrder(item->producedItems->getProducedItems())) {
                dependency.canCreate.push_back(product);
                dependencyOf(*product).createdFrom.push_back(item);
            }
        }
    }
    // Several siblings may produce the same item, or come from the same producer, so the lists can
    // hold repeats until now.
    for (MergeItemDependency& dependency : groupedDependencies_) {
        dependency.canCreate = uniqueInOrder(dependency.canCreate);
        dependency.createdFrom = uniqueInOrder(dependency.createdFrom);
    }
}

void ItemDependencyGraph::setFromGiftOnly() {
    for (const auto& [item, dependency] : dependencies_) {
        // The condition also holds for an empty createdFrom list, so an item that nothing produces
        // is marked as well when it does not allow selling.
        if (!item->allowSelling &&
            std::ranges::all_of(dependency->createdFrom, &MergeItem::giftOnly)) {
            catalog_.edit(*item).prohibitSelling = true;
        }
    }
}

void ItemDependencyGraph::calculateRarity() {
    // All declared chains are fixed before any spreading starts, so that a producer's share cannot
    // override them. A first item of rarity 10 offers 10 * 1.98 = 19.8 to level 2 and about 39 to
    // level 3.
    for (const MergeItemDependency& dependency : groupedDependencies_) {
        if (!dependency.hasRarity()) {
            continue;
        }
        float rarity = dependency.rarity;
        for (const MergeItem* sibling : dependency.mergeSiblings) {
            setRarity(*sibling, rarity);
            catalog_.edit(*sibling).forbidRarityOverride = true;
            rarity *= levelFactor(*sibling);
        }
    }
    for (const MergeItemDependency& dependency : groupedDependencies_) {
        if (dependency.hasRarity()) {
            propagateRarity(dependency);
        }
    }
}

void ItemDependencyGraph::propagateRarity(const MergeItemDependency& dependency) {
    OrderedSet<const MergeItemDependency*> lowered;
    float rarity = rarityPerProduct(dependency);
    for (const MergeItem* sibling : dependency.mergeSiblings) {
        setRarity(*sibling, rarity);
        if (sibling->producedItems) {
            for (const auto& [product, share] :
                 sibling->producedItems->getProducedProbabilities()) {
                // The likelier a product, the less it is worth: at rarity 50, a share of 0.2 gives
                // 40. A share of 1 would give 0, which reads as unknown, so the undiscounted
                // rarity is used then.
                const float discounted = rarity * (1 - share);
                MergeItemDependency& produced = dependencyOf(*product);
                if (lower(produced.rarity, discounted > 0 ? discounted : rarity)) {
                    lowered.insert(&produced);
                }
            }
        }
        rarity *= levelFactor(*sibling);
    }
    // The chain does not re-enter itself directly. Other chains are visited after the loop, so one
    // that several siblings lowered is spread once from here, with its lowest value.
    lowered.erase(&dependency);
    for (const MergeItemDependency* next : lowered) {
        propagateRarity(*next);
    }
}

void ItemDependencyGraph::setRarity(const MergeItem& item, float rarity) {
    // A fixed rarity stays as it is, but a fixed item that has none can still receive one.
    if (!item.forbidRarityOverride || !item.hasRarity()) {
        lower(catalog_.edit(item).rarity, rarity);
    }
}

void ItemDependencyGraph::assignPrices() {
    for (const MergeItemDependency& dependency : groupedDependencies_) {
        int sellPrice = 0;
        int purchasePrice = 0;
        for (const MergeItem* sibling : dependency.mergeSiblings) {
            MergeItem& item = catalog_.edit(*sibling);
            const float dollars = MergeItem::rarityToDollars(item.rarity);
            sellPrice =
                matchPrice(Math::roundToInt(item.rarity * SELL_PRICE_PER_RARITY), sellPrice);
            purchasePrice =
                matchPrice(CrystalsManager::getCrystalsPerDollars(dollars), purchasePrice);
            item.sellPrice = sellPrice;
            item.purchasePrice = purchasePrice;
        }
    }
}

void ItemDependencyGraph::buildGroupDependencies() {
    for (const MergeItemGroup& group : catalog_.itemGroups()) {
        MergeGroupDependency links(group.id);
        for (const MergeItem* item : group.items) {
            const MergeItemDependency& dependency = getItemDependency(*item);
            for (const MergeItem* product : dependency.canCreate) {
                links.setCanCreate(product->groupId);
            }
            for (const MergeItem* producer : dependency.createdFrom) {
                links.setCreatedFrom(producer->groupId);
                // The producer's products include this very group, which add() leaves out.
                for (const MergeItem* byProduct : getItemDependency(*producer).canCreate) {
                    links.setNeighbour(byProduct->groupId);
                }
            }
        }
        links.finishBuild();
        mergeGroupDependencies_.emplace(group.id, std::move(links));
    }
}

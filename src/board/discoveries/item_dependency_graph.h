#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "catalog/merge_item.h"
#include "platform/base/ordered.h"

class ItemsList;

/// One chain's place in the production graph. All mergeable items of a group share one.
struct MergeItemDependency {
    /// What the chain's first item is worth; 0 for unknown.
    float rarity = 0;
    /// The chain, by level.
    MergeItems mergeSiblings;
    /// The items that produce one of the chain, and those that the chain produces, each by group
    /// id and then by level.
    MergeItems createdFrom;
    MergeItems canCreate;

    bool hasRarity() const { return rarity > 0; }
};

/// One group's place in the production graph, as sets of the ids of other groups.
class MergeGroupDependency {
public:
    using GroupIds = OrderedSet<std::string>;

    explicit MergeGroupDependency(std::string groupId) : groupId_(std::move(groupId)) {}

    /// Groups that come from the same producers.
    const GroupIds& neighbourChains() const { return neighbourGroups_; }
    const GroupIds& createdFromChains() const { return createdFromGroups_; }
    const GroupIds& canCreateChains() const { return canCreateGroups_; }

    void setNeighbour(const std::string& id) { add(neighbourGroups_, id); }
    void setCreatedFrom(const std::string& id) { add(createdFromGroups_, id); }
    void setCanCreate(const std::string& id) { add(canCreateGroups_, id); }
    /// No group is both a parent and a neighbour afterwards.
    void finishBuild();

    std::string toString() const;

private:
    void add(GroupIds& groups, const std::string& id) const;

    std::string groupId_;
    GroupIds neighbourGroups_;
    GroupIds createdFromGroups_;
    GroupIds canCreateGroups_;
};

/// Which chain produces which. Building it also derives every item's rarity along those lines, its
/// prices from that and whether it can be sold, and writes them into the catalog.
class ItemDependencyGraph {
public:
    explicit ItemDependencyGraph(ItemsList& catalog);

    const MergeItemDependency& getItemDependency(const MergeItem& item) const;
    /// The group must be in the catalog.
    const MergeGroupDependency& getGroupDependency(const std::string& groupId) const;

private:
    MergeItemDependency& dependencyOf(const MergeItem& item);
    void buildDependencyGraph();
    void setFromGiftOnly();
    void calculateRarity();
    void propagateRarity(const MergeItemDependency& dependency);
    void setRarity(const MergeItem& item, float rarity);
    void assignPrices();
    void buildGroupDependencies();

    ItemsList& catalog_;
    /// In the order first met, which is the order in which rarity spreads.
    std::deque<MergeItemDependency> groupedDependencies_;
    std::unordered_map<const MergeItem*, MergeItemDependency*> dependencies_;
    std::unordered_map<std::string, MergeGroupDependency> mergeGroupDependencies_;
};

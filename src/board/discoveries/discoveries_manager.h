#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/discoveries/item_dependency_graph.h"
#include "board/discoveries/placeholder_replace_logic.h"
#include "framework/patterns/manager.h"

enum class KnownItemState {
    NotKnown,
    KnownItem,
    /// Unknown, but the level below it is known.
    NextKnownItem,
};

/// What is known about the items: which produce which, what they are worth, and which of them the
/// player has seen. It outlives a re-authentication.
class DiscoveriesManager : public Manager<DiscoveriesManager> {
public:
    /// Builds the graph, and with it the catalog's rarities and prices.
    DiscoveriesManager();

    /// Starts the known items afresh from the player's record.
    void init() override;

    const MergeItemDependency& getItemDependency(const MergeItem& item) const {
        return graph_.getItemDependency(item);
    }
    const MergeGroupDependency& getGroupDependency(const std::string& groupId) const {
        return graph_.getGroupDependency(groupId);
    }

    /// Item ids in the order of their discovery.
    const std::vector<std::string>& knownItems() const { return knownItems_; }
    bool isKnownItem(const MergeItem& item) const { return known_.contains(item.serializeId()); }
    KnownItemState getKnownState(const MergeItem& item) const;
    /// What is new is saved with the next action.
    void addKnownItems(const MergeItems& items);

    PlaceholderReplaceLogic& placeholderReplacer() { return placeholderReplacer_; }

    /// Chests for a player whom every main task asks for something out of reach; usually empty.
    /// It is given once for each launch of the game.
    MergeItems getMissingItemsPrize();
    /// The three levels of the chest for a generator that a main task needs; empty for none.
    MergeItems getMissingGeneratorOfferPrizes() const;

    /// The next three items at most that the backend has granted.
    MergeItems getFreePendingItems() const;
    /// Puts those into the main board's pending content. The rest wait for the next time.
    void giveFreePendingItems();

private:
    bool learn(const std::string& itemId);
    void onPlayerUpdated();

    ItemDependencyGraph graph_;
    PlaceholderReplaceLogic placeholderReplacer_;
    std::vector<std::string> knownItems_;
    std::unordered_set<std::string> known_;
    bool missingItemGivenInSession_ = false;
};

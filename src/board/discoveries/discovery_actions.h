/*
 * Pending actions that carry discovery state to the backend and apply the same change to the local
 * player. Each one takes its own copy of the data when it is built, so later changes in the caller
 * do not alter a queued action. getActionParams() and updatePlayer() work from that one copy,
 * which keeps the request and the local record in agreement.
 */
#pragma once

#include "backend/pending/pending_action.h"
#include "backend/player/merge_player.h"
#include "board/discoveries/item_history.h"
#include "board/discoveries/pending_free_items.h"

/// Saves the whole list of items that the player has seen.
class MergeTableKnownItemsSave final : public MergePendingAction {
public:
    explicit MergeTableKnownItemsSave(std::vector<std::string> knownItems)
        : knownItems_(std::move(knownItems)) {}

    std::string_view actionId() const override { return "merge.table.know-items-save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"knownItems", knownItems_}}; }
    void updatePlayer(MergePlayer& player) override { player.knownMergeItems = knownItems_; }
    // Each save holds the complete list, so a newer one makes an older one redundant, and nothing
    // is lost when it is replaced.
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    std::vector<std::string> knownItems_;
};

/// Saves the free items that are still to be handed over.
class PendingFreeItemsSave final : public MergePendingAction {
public:
    explicit PendingFreeItemsSave(PendingFreeItems items) : items_(std::move(items)) {}

    std::string_view actionId() const override { return "merge.free-items.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"pendingFreeItems", items_}}; }
    // Assigns through the pointer, so the player must already have a pendingFreeItems object.
    void updatePlayer(MergePlayer& player) override { *player.pendingFreeItems = items_; }
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    PendingFreeItems items_;
};

/// Saves what one mixer has asked for lately.
class UpdateItemsHistoryAction final : public MergePendingAction {
public:
    // Unlike the two saves above, this declares no replacement of its own: it carries the history
    // of a single mixer, and the next action may belong to another one.
    explicit UpdateItemsHistoryAction(ItemHistory history) : history_(std::move(history)) {}

    std::string_view actionId() const override { return "merge.playerItemsHistory.update"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"itemHistory", history_}}; }
    void updatePlayer(MergePlayer& player) override {
        player.playerItemsHistory->updateOrCreateHistory(history_);
    }

private:
    ItemHistory history_;
};

/*
 * Defines the pending actions that store flash sale offers, refresh records and task item offers.
 * Each one owns the data it saves, gives it out as JSON parameters and writes the same data into
 * the player through updatePlayer(). shouldReplace() tells which older action a new one makes
 * needless.
 */
#pragma once

#include "backend/pending/pending_action.h"
#include "board/offers/board_task_item_offer.h"
#include "board/offers/merge_store_offer.h"

/// Saves a flash sale's offer in place of its last one.
class StoreOfferSaveAction final : public MergePendingAction {
public:
    // Taken by value and moved, so a caller can hand over its offer without a copy.
    explicit StoreOfferSaveAction(MergeStoreOffer offer) : storeOffer_(std::move(offer)) {}

    std::string_view actionId() const override { return "merge.store.save-offer"; }
    std::string_view apiVersion() const override { return "2.0"; }
    JSONObject getActionParams() const override { return {{"storeOffer", storeOffer_}}; }
    void updatePlayer(MergePlayer& player) override;
    // A save carries the complete offer, so of several for one sale only the newest matters.
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override;

private:
    MergeStoreOffer storeOffer_;
};

/// Saves a flash sale's refresh record.
class FlashSaleSaveAction final : public MergePendingAction {
public:
    explicit FlashSaleSaveAction(PlayerFlashSaleInfo info) : flashSaleInfo_(std::move(info)) {}

    std::string_view actionId() const override { return "merge.flashsale.save"; }
    std::string_view apiVersion() const override { return "2.0"; }
    // The key names the parameter of the request, and its value is the record's own toJSON() form.
    JSONObject getActionParams() const override { return {{"flashSaleInfo", flashSaleInfo_}}; }
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override;

private:
    PlayerFlashSaleInfo flashSaleInfo_;
};

/// Saves all the running offers of task items.
class BoardTaskItemOffersSaveAction final : public MergePendingAction {
public:
    explicit BoardTaskItemOffersSaveAction(BoardTaskItemOffersState state)
        : state_(std::move(state)) {}

    std::string_view actionId() const override { return "merge.item-offers.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"boardTaskItemOffersState", state_}}; }
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    // The state of all offers at once, not a change to one, so a later save covers what an earlier
    // one held.
    BoardTaskItemOffersState state_;
};

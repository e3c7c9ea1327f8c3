#pragma once

#include "backend/pending/pending_action.h"
#include "catalog/merge_item_quantity.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/time/backend_time.h"

#include <optional>
#include <vector>

class ITransactionItem;

/// One prize of a delivery. Common prizes come unlocked; premium ones are unlocked for crystals
/// or a video.
struct TrainPrizeItem {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::optional<TransactionBenefit> benefit = {};
    bool isUnlocked = false;
};

/// One track's current order: a car for each item asked for, and what the trip pays.
struct TrainTrack {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    bool isSent() const { return arrivalTime.isTimeSet(); }

    /// One entry a car, in the order shown. The amount is 1 until the car is loaded, then 0.
    std::vector<MergeItemQuantity> requiredItems = {};
    /// The coins first, then the other common prizes, then the premium ones.
    std::vector<TrainPrizeItem> prizeItems = {};
    /// Unset until the train is sent; then when it is back.
    BackendTime arrivalTime = BackendTime::Unknown;
    int videoSpeedUpsUsed = 0;
    int boughtItems = 0;
    /// Names the order, whose reward the backend pays once. Empty in a record from before.
    std::string orderId = {};
};

/// The game-state record's part of the deliveries. A track's index is its id.
struct PlayerTrainShipments {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::vector<TrainTrack> trainTracks = {};
};

/// Saves the whole record; only the newest save stays queued.
class UpdateTrainShipmentsAction : public MergePendingAction {
public:
    UpdateTrainShipmentsAction() = default;
    explicit UpdateTrainShipmentsAction(PlayerTrainShipments record)
        : trainShipments(std::move(record)) {}

    std::string_view actionId() const override { return "merge.train-shipments.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

    PlayerTrainShipments trainShipments;
};

/// What a track offers, built in code.
struct TrainTrackConfig {
    int requiredPlayerLevel = 0;
    /// The coins prize included.
    int commonPrizesCount = 0;
    int premiumPrizesCount = 0;
    /// 0-based levels that an order may ask for.
    std::vector<int> requiredItemLevels;
    /// The possible numbers of cars; one is drawn for each new order.
    std::vector<int> requiredItemCounts;
};

/// A car of an order as the screens show it.
struct TrainRequiredItemInfo {
    /// Whether the car is loaded shows in its amount.
    MergeItemQuantity item;
    bool allowGetItemByVideo = false;
    /// 0 when the car cannot be bought.
    int crystalsPrice = 0;
};

/// A prize as the screens show it.
struct TrainPrizeItemInfo {
    /// Null for a prize that shows nothing.
    Ref<ITransactionItem> item;
    bool isPremium = false;
    bool isUnlocked = false;
};

/// A track as the screens show it.
struct TrainTrackFullInfo {
    std::vector<TrainRequiredItemInfo> requiredItemInfos;
    std::vector<TrainPrizeItemInfo> prizeItemInfos;
    BackendTime arrivalTime = BackendTime::Unknown;
    int videoSpeedUpsUsed = 0;
    int chestsAmount = 0;
    /// In milliseconds: how long the current order travels.
    std::int64_t trainWaitingTime = 0;
};

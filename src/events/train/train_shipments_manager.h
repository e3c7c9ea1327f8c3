#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "events/train/player_train_shipments.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/named_enum.h"

#include <functional>
#include <optional>

class IMergeTableController;

NAMED_ENUM(RefreshTaskType, Video, Crystals);

/// Runs the deliveries beside the main board: up to three tracks, each with an order of items that
/// the player loads into a train's cars from the board, sends, and unloads for prizes when it is
/// back. It changes the player's record in place and saves all of it after every change.
class TrainShipmentsManager : public Manager<TrainShipmentsManager> {
public:
    static constexpr const char* RC_KEY = "trainFeature";
    static constexpr int TRAIN_ARRIVAL_MAX_VIDEO_SPEED_UPS = 4;
    static constexpr std::int64_t WAITING_TIME_PER_ONE_ITEM = 45 * 60 * 1000;
    static constexpr int EXPERIENCE_AMOUNT_PER_ONE_PRIZE = 3;
    static constexpr int MAX_BOUGHT_ITEMS_ON_TRAIN_TRACK = 1;

    TrainShipmentsManager();

    void init() override;

    // Tuning and state

    static bool isFeatureEnabled();
    int refreshTaskPrice() const { return refreshTaskPrice_; }
    void setRefreshTaskPrice(int price) { refreshTaskPrice_ = price; }
    int premiumPrizeUnlockPrice() const { return premiumPrizeUnlockPrice_; }
    void setPremiumPrizeUnlockPrice(int price) { premiumPrizeUnlockPrice_ = price; }
    /// With many crystals, or once the player has paid, videos are not offered.
    bool shouldReduceRVs() const;
    static InGameEventInfo eventInfo() { return {"train.shipments", "TrainEvent"}; }
    static const PlayerTrainShipments& trainShipments();
    static Ref<IMergeTableController> tableController();

    // Orders

    /// Creates the orders of the tracks whose level has just been reached.
    void initFirstTask(int currentLevel);
    /// Creates the track's order when it is due and missing. Null for a track that is not there.
    std::optional<TrainTrackFullInfo> getTrainTrackInfoById(int trackId);
    std::optional<TrainTrack> buildTrainTrackTask(int trackId) const;
    /// Replaces the track, or appends it after the tracks before it, and saves.
    void updateTrainTrack(int trackId, TrainTrack newTrainTrack);
    static void saveOnBackend(const PlayerTrainShipments& updatedTrainShipments);

    // Loading

    /// Loads an existing car that is still empty; with `useTableItems` takes its item off the
    /// board.
    void collectItem(int freightCarId, int trackId, bool useTableItems);
    Task<bool> buyRequiredItem(int trackId, int itemId, PurchaseType purchaseType);
    Task<bool> buyRequiredItemByCrystals(MergeItemQuantity itemQuantity);
    Task<bool> showRewardedVideo(VideoAdReferrer referrer, MergeItemQuantity itemQuantity);
    /// Every car loaded; or, unless `onlyCollectedItems`, the board holds what is missing.
    bool canFinishTrainTask(int trackId, bool onlyCollectedItems);
    void sendTrain(int trackId);

    // The way back

    int getArrivalSpeedUpPrice(int trackId) const;
    std::int64_t getVideoSpeedUpTime(BackendTime arrivalTime) const;
    /// Nothing is charged for a train that is no longer on its way.
    Task<bool> speedUpArrivalByCrystals(int trackId);
    Task<bool> speedUpArrivalByVideo(int trackId);
    void speedUpTrainArrival(int trackId, PurchaseType speedUpType);
    /// Grants the unlocked prizes of a returned train and gives the track its next order.
    void collectItemPrizes(int trackId);

    // Replacing an order

    bool canRefreshTrainTask(int trackId, RefreshTaskType refreshTaskType);
    Task<bool> tryRefreshTrainTaskByVideo(int trackId);
    Task<bool> tryRefreshTrainTaskByCrystals(int trackId);
    void refreshTrainTask(int trackId);

    // Premium prizes

    std::optional<TrainPrizeItem> getTrainPrizeBenefit(int trackId, int prizeId) const;
    Task<bool> unlockPremiumPrizeByVideo(int trackId, int prizeId);
    Task<bool> unlockPremiumPrizeByCrystals(int trackId, int prizeId);
    bool unlockPremiumPrize(int trackId, int prizeId);

    // For the board and the widgets

    const TrainTrackConfig* getTrainTrackConfigById(int trackId) const;
    int getMinRequiredPlayerLevel() const;
    static std::int64_t getWaitingTrainTime(const TrainTrack& trainTrack);
    std::vector<TrainRequiredItemInfo> getRequiredItemInfos(const TrainTrack& trainTrack) const;
    std::vector<TrainRequiredItemInfo>
    appendAdvertisingInfo(const TrainTrack& trainTrack,
                          const std::vector<MergeItemQuantity>& quantities) const;
    static std::vector<TrainPrizeItemInfo>
    getPrizeItemInfos(const TrainTrackConfig& trackConfig,
                      const std::vector<TrainPrizeItem>& prizes);
    bool hasAnyUnclaimedTrain() const;
    /// Also plans the reminder that a train can be sent.
    bool canFinishAnyTrainTask();
    int getItemsCountReadyToCollect() const;
    bool isTutorialTrackActive() const;
    bool isOnlyOneItemLeftToSendTruck(int trackId) const;

    // Reminders

    void refreshScheduleWatchRVTruckNotification(int truckId) const;
    static void refreshScheduleTruckReturnedNotification(BackendTime truckReturnTime);
    static void cancelTruckReturnedNotification();
    static void scheduleCanSendTruckNotification();
    static void cancelCanSendTruckNotification();
    static void cancelTruckRVNotification();

    Subject<> onTrainTaskCreated;
    Subject<int> onTrainTaskRefreshed;
    Subject<> onTrainItemCollected;
    Subject<int> onTrainSent;

private:
    static const TrainTrack* savedTrack(int trackId);
    /// Changes a copy of the saved track and saves the record at once, which puts the copy in
    /// place; nothing without the track.
    static void changeTrack(int trackId, const std::function<void(TrainTrack&)>& change);
    /// Gives every track before this one its first order, so that each stands at its own index.
    void createMissingTracksBefore(int trackId);
    bool isTrainOnItsWay(int trackId) const;

    std::vector<TrainTrackConfig> trainTrackConfigs_;
    std::int64_t minSpeedUpTime_ = 0;
    float timeSpeedUpMultiplier_ = 0.5f;
    int refreshTaskPrice_ = 2;
    int premiumPrizeUnlockPrice_ = 2;
    int minCrystalBalanceToHideRVs_ = 40;
};

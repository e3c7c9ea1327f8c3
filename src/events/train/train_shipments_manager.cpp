/*
 * Runs the train deliveries: it creates an order for each track the player's level opens, loads or
 * sells its cars, sends the train, shortens the trip, pays the prizes and then puts a new order in
 * place. The state lives in the player's record, where a track's index is its id; updateTrainTrack
 * and changeTrack write it and save at once. Paid actions are coroutines that check, await the
 * payment, and look the track up again before changing it. Reminders are scheduled and cancelled
 * along with these steps.
 */
#include "events/train/train_shipments_manager.h"

#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/pending/record_change.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "core/text/time_utils.h"
#include "core/util/u_random.h"
#include "economy/ads/video_ads.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/currency_shortage.h"
#include "economy/wallet/wallet_managers.h"
#include "events/train/train_task_items.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/guid.h"
#include "platform/base/lists.h"

#include <algorithm>

using namespace TimeUtilsMS;

namespace {

constexpr RefererCategory CATEGORY = RefererCategory::TrainShipments;

// Reads one number from this feature's remote settings, with the value to use when the key is
// absent.
int setting(std::string_view key, int defaultValue) {
    return RemoteConfig::getInt(TrainShipmentsManager::RC_KEY, key, defaultValue);
}

Task<bool> ensureCrystals(int price) {
    return Provided<ICurrencyShortage>::get().ensureEnoughCrystals(price, {CATEGORY}, {});
}

// Keeps the spending category the same for every crystal purchase here. Call it only after
// ensureCrystals has succeeded for the same price.
void spendCrystals(const std::string& productId, int price,
                   const std::optional<TransactionBenefit>& prize, const CurrentEvent& event) {
    CrystalsManager::Instance().subtractCrystals(productId, price, CATEGORY, prize, event);
}

Task<bool> showVideo(VideoAdReferrer placement, const std::string& productId, int amount) {
    return GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
        placement, productId, amount, TrainShipmentsManager::eventInfo()));
}

} // namespace

// Values follow the field order of TrainTrackConfig, and the position is the track's id. Track 0
// opens at level 6, pays 2 common prizes and 1 premium, asks for items of 0-based level 1 or 2,
// and has 3 or 4 cars. Required levels must not fall from one track to the next, because tracks
// are appended to the record in id order.
TrainShipmentsManager::TrainShipmentsManager()
    : trainTrackConfigs_{
          {6, 2, 1, {1, 2}, {3, 4}}, {8, 2, 2, {2, 3}, {4, 5}}, {15, 3, 2, {3, 4}, {5, 6}}} {}

void TrainShipmentsManager::init() {
    minSpeedUpTime_ = minutes(setting("minSpeedUpTimeMinutes", 15));
    // The setting is a percentage: the default 50 becomes 0.5, the share of the remaining time
    // that a video removes.
    timeSpeedUpMultiplier_ = static_cast<float>(setting("timeSpeedUpPercents", 50)) / 100.0f;
    refreshTaskPrice_ = setting("refreshTaskPrice", 2);
    premiumPrizeUnlockPrice_ = setting("premiumPrizeUnlockPrice", 2);
    minCrystalBalanceToHideRVs_ = setting("hideVideoActionMinCrystalsBalance", 40);
    // A level change can add tracks to the record, so code that grants experience must not keep a
    // pointer into it.
    ExperienceManager::Instance().currentLevel().subscribe(
        LocalApi::ManagersContext(), {this, [this](int level) { initFirstTask(level); }}, true);
}

bool TrainShipmentsManager::isFeatureEnabled() {
    return GameFeatures::trainShipmentsFeature();
}

bool TrainShipmentsManager::shouldReduceRVs() const {
    return MonetizationManager::Instance().shouldReduceRVs(minCrystalBalanceToHideRVs_);
}

const PlayerTrainShipments& TrainShipmentsManager::trainShipments() {
    return *LocalApi::Instance().currentPlayer()->trainShipments;
}

Ref<IMergeTableController> TrainShipmentsManager::tableController() {
    return MergeTablesManager::Instance().getMainTableController();
}

// Returns null for an id outside the record, including an opened track whose order is not made
// yet. The pointer leads into the player's vector, so look it up again after a co_await or after
// any change to the record.
const TrainTrack* TrainShipmentsManager::savedTrack(int trackId) {
    const std::vector<TrainTrack>& tracks = trainShipments().trainTracks;
    return trackId >= 0 && trackId < Lists::count(tracks) ? &tracks[trackId] : nullptr;
}

// Orders

void TrainShipmentsManager::initFirstTask(int currentLevel) {
    // A level may be passed over in one step, so each track whose level has been reached comes.
    for (int trackId = 0; trackId < Lists::count(trainTrackConfigs_); ++trackId) {
        // Skips tracks not yet opened and those the record already holds. With one track saved and
        // a jump to level 15, track 0 is skipped and tracks 1 and 2 are made, in the order in
        // which they are appended.
        if (currentLevel < trainTrackConfigs_[trackId].requiredPlayerLevel ||
            trackId < Lists::count(trainShipments().trainTracks)) {
            continue;
        }
        // The loop stays within the configs, so buildTrainTrackTask has a value here.
        updateTrainTrack(trackId, *buildTrainTrackTask(trackId));
        onTrainTaskCreated.emit();
        refreshScheduleWatchRVTruckNotification(trackId);
    }
}

// Fills the gap before a track, because updateTrainTrack can only append. If track 2 is asked for
// while the record is empty, tracks 0 and 1 are made here and the caller's order then lands at
// index 2.
void TrainShipmentsManager::createMissingTracksBefore(int trackId) {
    for (int earlier = Lists::count(trainShipments().trainTracks); earlier < trackId; ++earlier) {
        updateTrainTrack(earlier, *buildTrainTrackTask(earlier));
        onTrainTaskCreated.emit();
    }
}

// Not a plain read: when the level is reached but the order is missing, this creates and saves it.
// The result is empty for an unknown track or one whose level is not reached.
std::optional<TrainTrackFullInfo> TrainShipmentsManager::getTrainTrackInfoById(int trackId) {
    const TrainTrackConfig* config = getTrainTrackConfigById(trackId);
    if (!config) {
        return std::nullopt;
    }
    if (!savedTrack(trackId) && LevelManager::currentLevel() >= config->requiredPlayerLevel) {
        createMissingTracksBefore(trackId);
        updateTrainTrack(trackId, *buildTrainTrackTask(trackId));
        onTrainTaskCreated.emit();
    }
    const TrainTrack* track = savedTrack(trackId);
    if (!track) {
        return std::nullopt;
    }
    // The values follow the field order of TrainTrackFullInfo. The chest amount is the id plus
    // one, so track 0 shows 1 and track 2 shows 3.
    return TrainTrackFullInfo{getRequiredItemInfos(*track),
                              getPrizeItemInfos(*config, track->prizeItems),
                              track->arrivalTime,
                              track->videoSpeedUpsUsed,
                              trackId + 1,
                              getWaitingTrainTime(*track)};
}

// Draws a new order without saving it. The fields not named below keep their defaults, so the
// order starts unsent, with no cars bought and no speed-ups used, and its fresh id separates its
// reward from that of the order before.
std::optional<TrainTrack> TrainShipmentsManager::buildTrainTrackTask(int trackId) const {
    const TrainTrackConfig* config = getTrainTrackConfigById(trackId);
    if (!config) {
        return std::nullopt;
    }
    const int count = URandom::getArrayRandomElement(config->requiredItemCounts);
    return TrainTrack{
        .requiredItems = TrainTaskItems::getRequiredItems(count, config->requiredItemLevels, {}),
        .prizeItems =
            TrainTaskItems::getPrizeItems(config->commonPrizesCount, config->premiumPrizesCount),
        .orderId = Guid::random().toString()};
}

// Replaces an existing track in place; any other id is appended at the end, whatever its number.
// With two tracks saved, id 2 lands at index 2 as it should, but so would id 4, which is why
// callers fill the earlier tracks first.
void TrainShipmentsManager::updateTrainTrack(int trackId, TrainTrack newTrainTrack) {
    changeRecord<UpdateTrainShipmentsAction>(
        trainShipments(), PendingActionMode::SaveImmediately, [&](PlayerTrainShipments& shipments) {
            if (trackId >= 0 && trackId < Lists::count(shipments.trainTracks)) {
                shipments.trainTracks[trackId] = std::move(newTrainTrack);
            } else {
                shipments.trainTracks.push_back(std::move(newTrainTrack));
            }
        });
}

// Queues the given record as it stands, while updateTrainTrack and changeTrack build theirs from
// the current one.
void TrainShipmentsManager::saveOnBackend(const PlayerTrainShipments& updatedTrainShipments) {
    ApiPendingActions::Instance().addAction(
        makeRef<UpdateTrainShipmentsAction>(updatedTrainShipments),
        PendingActionMode::SaveImmediately);
}

// Edits a track that exists and ignores an unknown id, so it never appends. Callers capture their
// locals by reference, so `change` has to run before this returns.
void TrainShipmentsManager::changeTrack(int trackId,
                                        const std::function<void(TrainTrack&)>& change) {
    if (!savedTrack(trackId)) {
        return;
    }
    changeRecord<UpdateTrainShipmentsAction>(
        trainShipments(), PendingActionMode::SaveImmediately,
        [&](PlayerTrainShipments& shipments) { change(shipments.trainTracks[trackId]); });
}

// Loading

void TrainShipmentsManager::collectItem(int freightCarId, int trackId, bool useTableItems) {
    const TrainTrack* track = savedTrack(trackId);
    // A loaded car has amount 0, so loading it again stops here, before another item is taken from
    // the board.
    if (!track || freightCarId < 0 || freightCarId >= Lists::count(track->requiredItems) ||
        track->requiredItems[freightCarId].amount < 1) {
        return;
    }
    // Copied before changeTrack, which sets the amount to 0 and may leave `track` pointing at old
    // data.
    const MergeItemQuantity taken{track->requiredItems[freightCarId].mergeItemSerializationId, 1};
    changeTrack(trackId,
                [&](TrainTrack& changed) { changed.requiredItems[freightCarId].amount = 0; });
    onTrainItemCollected.emit();
    // A bought car passes false: it was paid for, so nothing is taken from the board.
    if (useTableItems) {
        tableController()->findAndUseMergeItems({taken});
    }
}

// Works out the offer afresh, takes the payment, and only then loads the car. It returns false
// when the car is not offered for this kind of payment, or when the payment does not go through.
Task<bool> TrainShipmentsManager::buyRequiredItem(int trackId, int itemId,
                                                  PurchaseType purchaseType) {
    const std::optional<TrainTrackFullInfo> info = getTrainTrackInfoById(trackId);
    if (!info || itemId < 0 || itemId >= Lists::count(info->requiredItemInfos)) {
        co_return false;
    }
    // What the screens offered may be out of date by now: a car that was loaded meanwhile, or the
    // second car of an order, is not sold.
    const TrainRequiredItemInfo car = info->requiredItemInfos[itemId];
    bool paid = false;
    if (purchaseType == PurchaseType::Crystals && car.crystalsPrice > 0) {
        paid = co_await buyRequiredItemByCrystals(car.item);
    } else if (purchaseType == PurchaseType::RewardedVideo && car.allowGetItemByVideo) {
        paid = co_await showRewardedVideo(VideoAdReferrer::TrainRequiredItem, car.item);
    }
    // The payment suspends the coroutine, so the track is looked up again before it is changed.
    if (!paid || !savedTrack(trackId)) {
        co_return false;
    }
    collectItem(itemId, trackId, false);
    // The count closes the offers of this order once it reaches MAX_BOUGHT_ITEMS_ON_TRAIN_TRACK;
    // see appendAdvertisingInfo.
    changeTrack(trackId, [](TrainTrack& changed) { ++changed.boughtItems; });
    co_return true;
}

// Takes the price from the catalog item, so an id the catalog does not know sells nothing.
// Crystals are subtracted only after ensureCrystals returned true for that price.
Task<bool> TrainShipmentsManager::buyRequiredItemByCrystals(MergeItemQuantity itemQuantity) {
    const MergeItem* item = itemQuantity.item();
    if (!item) {
        co_return false;
    }
    const int price = item->purchasePrice;
    if (!co_await ensureCrystals(price)) {
        co_return false;
    }
    spendCrystals("train-item-" + itemQuantity.mergeItemSerializationId, price, {}, eventInfo());
    co_return true;
}

Task<bool> TrainShipmentsManager::showRewardedVideo(VideoAdReferrer referrer,
                                                    MergeItemQuantity itemQuantity) {
    return GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
        referrer, itemQuantity.mergeItemSerializationId, itemQuantity.amount, {}));
}

// With onlyCollectedItems each car must be loaded already; without it, items on the board may
// cover the missing cars. These are passed to the board as one list, not asked about car by car.
// As it reads through getTrainTrackInfoById, it may also create a missing order.
bool TrainShipmentsManager::canFinishTrainTask(int trackId, bool onlyCollectedItems) {
    const std::optional<TrainTrackFullInfo> info = getTrainTrackInfoById(trackId);
    if (!info) {
        return false;
    }
    std::vector<MergeItemQuantity> missing;
    for (const TrainRequiredItemInfo& car : info->requiredItemInfos) {
        if (car.item.amount > 0) {
            missing.push_back(car.item);
        }
    }
    if (missing.empty()) {
        return true;
    }
    return !onlyCollectedItems && tableController()->isEnoughItems(missing);
}

// Does not check the cars or take items from the board, so the caller must have settled that the
// order is complete.
void TrainShipmentsManager::sendTrain(int trackId) {
    const TrainTrack* track = savedTrack(trackId);
    if (!track) {
        return;
    }
    // Every prize counts, locked ones too: an order with 2 common prizes and 1 premium gives 3
    // times the amount for one prize.
    ExperienceManager::Instance().addExperience(
        Lists::count(track->prizeItems) * EXPERIENCE_AMOUNT_PER_ONE_PRIZE, CATEGORY,
        GameEconomyAnalyticsType::Standalone, tableController()->eventInfo());
    // The experience may raise the level, and initFirstTask may then append a track, which can
    // move the vector that `track` points into.
    track = savedTrack(trackId);
    if (!track) {
        return;
    }
    // Setting the arrival time is what marks the train as sent, so the time must be worked out
    // before the change.
    const BackendTime arrival = BackendTime::Now() + getWaitingTrainTime(*track);
    changeTrack(trackId, [&](TrainTrack& changed) { changed.arrivalTime = arrival; });
    refreshScheduleTruckReturnedNotification(arrival);
    // Both reminders are about an order still waiting to leave, so they are dropped once a train
    // has gone.
    cancelCanSendTruckNotification();
    cancelTruckRVNotification();
    onTrainSent.emit(trackId);
}

// The way back

int TrainShipmentsManager::getArrivalSpeedUpPrice(int trackId) const {
    // The price depends on the time left at the moment of the call, so read it once and charge
    // that same figure.
    const TrainTrack* track = savedTrack(trackId);
    return track ? CrystalsManager::getCrystalsPriceForTime(
                       track->arrivalTime.timeSince(BackendTime::Now()))
                 : 0;
}

// Takes a share of the remaining time, but at least minSpeedUpTime_. With the defaults, 60 minutes
// left are cut by 30; with 20 left, half would be 10, so 15 are cut and 5 remain; with 10 left,
// the cut of 15 puts the arrival in the past, and the train is back.
std::int64_t TrainShipmentsManager::getVideoSpeedUpTime(BackendTime arrivalTime) const {
    const std::int64_t remaining = arrivalTime.timeSince(BackendTime::Now());
    const auto cut = static_cast<std::int64_t>(static_cast<double>(remaining) *
                                               static_cast<double>(timeSpeedUpMultiplier_));
    return std::max(cut, minSpeedUpTime_);
}

// False both before the train is sent and once it is back, even if its prizes are not collected
// yet.
bool TrainShipmentsManager::isTrainOnItsWay(int trackId) const {
    const TrainTrack* track = savedTrack(trackId);
    return track && track->isSent() &&
           !EventWindow::until(track->arrivalTime).hasEnded(BackendTime::Now());
}

Task<bool> TrainShipmentsManager::speedUpArrivalByCrystals(int trackId) {
    if (!isTrainOnItsWay(trackId)) {
        co_return false;
    }
    const int price = getArrivalSpeedUpPrice(trackId);
    // The train may come back while the crystals are being arranged, so it is checked again before
    // anything is spent.
    if (!co_await ensureCrystals(price) || !isTrainOnItsWay(trackId)) {
        co_return false;
    }
    spendCrystals("speed-up-train-arrival", price, {}, eventInfo());
    speedUpTrainArrival(trackId, PurchaseType::Crystals);
    co_return true;
}

Task<bool> TrainShipmentsManager::speedUpArrivalByVideo(int trackId) {
    // The order of the conditions matters: the video is shown only for a train on its way, and the
    // last check covers a train that came back during the video.
    if (!isTrainOnItsWay(trackId) ||
        !co_await showVideo(VideoAdReferrer::SpeedUpTrainArrival, "speed-up-train-arrival", 1) ||
        !isTrainOnItsWay(trackId)) {
        co_return false;
    }
    speedUpTrainArrival(trackId, PurchaseType::RewardedVideo);
    co_return true;
}

// Crystals bring the train back now; a video moves the arrival earlier by getVideoSpeedUpTime. The
// arrival time stays set either way, so the track still counts as sent and its prizes can be
// collected.
void TrainShipmentsManager::speedUpTrainArrival(int trackId, PurchaseType speedUpType) {
    const TrainTrack* track = savedTrack(trackId);
    if (!getTrainTrackConfigById(trackId) || !track) {
        return;
    }
    const BackendTime now = BackendTime::Now();
    const bool byVideo = speedUpType == PurchaseType::RewardedVideo;
    const BackendTime arrival =
        byVideo ? track->arrivalTime - getVideoSpeedUpTime(track->arrivalTime) : now;
    // The old reminder names the old time, so it goes first. A new one is scheduled only if the
    // arrival still lies ahead.
    cancelTruckReturnedNotification();
    if (arrival.timeSince(now) >= 1) {
        refreshScheduleTruckReturnedNotification(arrival);
    }
    changeTrack(trackId, [&](TrainTrack& changed) {
        changed.videoSpeedUpsUsed += byVideo ? 1 : 0;
        changed.arrivalTime = arrival;
    });
}

// Pays the unlocked prizes and replaces the order; premium prizes left locked are lost with it. It
// does not look at the arrival time, so callers must first know that the train is back.
void TrainShipmentsManager::collectItemPrizes(int trackId) {
    const TrainTrack* track = savedTrack(trackId);
    if (!track) {
        return;
    }
    const bool allHaveBenefits = std::ranges::all_of(
        track->prizeItems, [](const auto& prize) { return prize.benefit.has_value(); });
    // If some prize has no benefit, nothing is applied, and the order is still replaced below.
    if (allHaveBenefits) {
        std::vector<TransactionBenefit> unlocked;
        for (const TrainPrizeItem& prize : track->prizeItems) {
            if (prize.isUnlocked) {
                unlocked.push_back(*prize.benefit);
            }
        }
        // An order from before orders had ids gets one now.
        const std::string order =
            track->orderId.empty() ? Guid::random().toString() : track->orderId;
        // The prizes are merged into one benefit, so a single payment carries the order's id.
        TransactionBenefitProcessor::Instance().applyBenefitOnClient(
            GameEconomyAnalyticsType::Standalone, BonusGiftExtensions::mergeBenefits(unlocked),
            CATEGORY, eventInfo(), order);
    }
    // Comes last, because it overwrites the prizes and the id read above. The new order has no
    // arrival time, so the track is open for loading again.
    updateTrainTrack(trackId, *buildTrainTrackTask(trackId));
    onTrainTaskCreated.emit();
}

// Replacing an order

bool TrainShipmentsManager::canRefreshTrainTask(int trackId, RefreshTaskType refreshTaskType) {
    if (!savedTrack(trackId)) {
        return false;
    }
    // Readiness depends on the way of paying: a video must be ready to show, or the balance must
    // cover refreshTaskPrice_.
    const bool canPay = refreshTaskType == RefreshTaskType::Video
                            ? GameRewardedVideo::Manager().isReadyToShow()
                            : CrystalsManager::Instance().isEnoughCrystals(refreshTaskPrice_);
    // An order that can already be completed with the items on the board is not offered for
    // replacement.
    return canPay && !canFinishTrainTask(trackId, false);
}

Task<bool> TrainShipmentsManager::tryRefreshTrainTaskByVideo(int trackId) {
    if (!savedTrack(trackId) ||
        !co_await showVideo(VideoAdReferrer::RefreshTrainTask, "refresh-train-task", 1) ||
        !savedTrack(trackId)) {
        co_return false;
    }
    refreshTrainTask(trackId);
    onTrainTaskRefreshed.emit(trackId);
    co_return true;
}

Task<bool> TrainShipmentsManager::tryRefreshTrainTaskByCrystals(int trackId) {
    // Copied before the await, so the amount charged is the amount that was checked.
    const int price = refreshTaskPrice_;
    if (!savedTrack(trackId) || !co_await ensureCrystals(price) || !savedTrack(trackId)) {
        co_return false;
    }
    refreshTrainTask(trackId);
    spendCrystals("train_shipment_refresh", price, {}, {});
    onTrainTaskRefreshed.emit(trackId);
    co_return true;
}

// Draws a new number of cars but keeps those that are loaded or whose item is on the board. If 2
// cars are kept and 3 are drawn, 1 new car is added; if 4 are kept and 3 are drawn, the first 3
// stay.
void TrainShipmentsManager::refreshTrainTask(int trackId) {
    const TrainTrack* track = savedTrack(trackId);
    const TrainTrackConfig* config = getTrainTrackConfigById(trackId);
    if (!track || !config) {
        return;
    }
    std::vector<MergeItemQuantity> kept;
    for (const MergeItemQuantity& car : track->requiredItems) {
        if (car.amount < 1 || tableController()->getItemsAmount(car.mergeItemSerializationId) > 0) {
            kept.push_back(car);
        }
    }
    const int count = URandom::getArrayRandomElement(config->requiredItemCounts);
    if (Lists::count(kept) < count) {
        // The kept cars are passed along so that the new ones are chosen with them in view.
        for (MergeItemQuantity& added : TrainTaskItems::getRequiredItems(
                 count - Lists::count(kept), config->requiredItemLevels, kept)) {
            kept.push_back(std::move(added));
        }
    } else {
        kept.resize(count);
    }
    // Only the cars change: the prizes, the order's id and the count of bought cars stay. The
    // travel time follows the new number of cars.
    changeTrack(trackId, [&](TrainTrack& changed) { changed.requiredItems = std::move(kept); });
    refreshScheduleWatchRVTruckNotification(trackId);
}

// Premium prizes

std::optional<TrainPrizeItem> TrainShipmentsManager::getTrainPrizeBenefit(int trackId,
                                                                          int prizeId) const {
    // Returns a copy, so unlike the pointer from savedTrack it can be kept across a co_await.
    const TrainTrack* track = savedTrack(trackId);
    if (!track || prizeId < 0 || prizeId >= Lists::count(track->prizeItems)) {
        return std::nullopt;
    }
    return track->prizeItems[prizeId];
}

Task<bool> TrainShipmentsManager::unlockPremiumPrizeByVideo(int trackId, int prizeId) {
    const std::optional<TrainPrizeItem> prize = getTrainPrizeBenefit(trackId, prizeId);
    if (!prize || prize->isUnlocked) {
        co_return false;
    }
    const auto referer = GameRewardedVideo::createReferer(
        VideoAdReferrer::TrainPremiumPrize, "train-premium-prize", prize->benefit, eventInfo());
    if (!co_await GameRewardedVideo::Viewer().showVideoAsync(referer)) {
        co_return false;
    }
    co_return unlockPremiumPrize(trackId, prizeId);
}

Task<bool> TrainShipmentsManager::unlockPremiumPrizeByCrystals(int trackId, int prizeId) {
    const std::optional<TrainPrizeItem> prize = getTrainPrizeBenefit(trackId, prizeId);
    // A prize that is open already costs nothing more.
    if (!prize || prize->isUnlocked) {
        co_return false;
    }
    const int price = premiumPrizeUnlockPrice_;
    if (!co_await ensureCrystals(price)) {
        co_return false;
    }
    // The prize may have been unlocked, or the order replaced, while the crystals were awaited, so
    // it is read again before anything is spent.
    const std::optional<TrainPrizeItem> still = getTrainPrizeBenefit(trackId, prizeId);
    if (!still || still->isUnlocked) {
        co_return false;
    }
    spendCrystals("train-premium-prize", price, still->benefit, eventInfo());
    co_return unlockPremiumPrize(trackId, prizeId);
}

// Takes no payment and only opens the prize. It returns true for a prize that was open already,
// and false when the track or prize does not exist.
bool TrainShipmentsManager::unlockPremiumPrize(int trackId, int prizeId) {
    const TrainTrack* track = savedTrack(trackId);
    if (!track || prizeId < 0 || prizeId >= Lists::count(track->prizeItems)) {
        return false;
    }
    changeTrack(trackId,
                [&](TrainTrack& changed) { changed.prizeItems[prizeId].isUnlocked = true; });
    return true;
}

// For the board and the widgets

const TrainTrackConfig* TrainShipmentsManager::getTrainTrackConfigById(int trackId) const {
    // The id is an index into the list the constructor fills, so a negative or too large id gives
    // null.
    return trackId >= 0 && trackId < Lists::count(trainTrackConfigs_) ? &trainTrackConfigs_[trackId]
                                                                      : nullptr;
}

int TrainShipmentsManager::getMinRequiredPlayerLevel() const {
    // Needs at least one config, since the minimum of an empty range is undefined. With the levels
    // 6, 8 and 15 it gives 6.
    return std::ranges::min(trainTrackConfigs_, {}, &TrainTrackConfig::requiredPlayerLevel)
        .requiredPlayerLevel;
}

// Counts the cars whether loaded or not, so loading does not change the trip: 4 cars take 4 times
// WAITING_TIME_PER_ONE_ITEM.
std::int64_t TrainShipmentsManager::getWaitingTrainTime(const TrainTrack& trainTrack) {
    return Lists::count(trainTrack.requiredItems) * WAITING_TIME_PER_ONE_ITEM;
}

std::vector<TrainRequiredItemInfo>
TrainShipmentsManager::getRequiredItemInfos(const TrainTrack& trainTrack) const {
    return appendAdvertisingInfo(trainTrack, trainTrack.requiredItems);
}

// Adds a purchase offer to at most one car: the last one missing. The others keep the defaults, no
// video and price 0, which buyRequiredItem reads as not for sale.
std::vector<TrainRequiredItemInfo> TrainShipmentsManager::appendAdvertisingInfo(
    const TrainTrack& trainTrack, const std::vector<MergeItemQuantity>& quantities) const {
    std::vector<TrainRequiredItemInfo> infos;
    for (const MergeItemQuantity& quantity : quantities) {
        infos.push_back({quantity});
    }
    if (trainTrack.boughtItems >= MAX_BOUGHT_ITEMS_ON_TRAIN_TRACK) {
        return infos;
    }
    TrainRequiredItemInfo* last = nullptr;
    for (TrainRequiredItemInfo& info : infos) {
        if (info.item.amount == 1) {
            // A second missing car ends the search without an offer. Amounts 0, 1, 0 offer the
            // middle car; 0, 1, 1 offer none.
            if (last) {
                return infos;
            }
            // Points into `infos`, so nothing may be added to the vector from here on.
            last = &info;
        }
    }
    // Null when every car is loaded, or when the catalog does not know the item.
    const MergeItem* item = last ? last->item.item() : nullptr;
    if (!item) {
        return infos;
    }
    const MonetizationPolicy policy = MonetizationManager::Instance().policy();
    // The video and the crystal price follow separate limits, so a car may get both, one or
    // neither.
    last->allowGetItemByVideo =
        item->rarity <= static_cast<float>(policy.maxRewardedVideoBubbleRarity);
    // A high rarity can stand in for the level. If the policy had a minimum level of 5 and ignored
    // levels from rarity 3, an item of level 2 and rarity 4 would pass, as long as it is within
    // the upper rarity limit.
    if ((item->level >= policy.minBubbleLevel ||
         item->rarity >= static_cast<float>(policy.minRarityToIgnoreLevel)) &&
        item->rarity <= static_cast<float>(policy.maxRarityForSameChain)) {
        last->crystalsPrice = item->purchasePrice;
    }
    return infos;
}

std::vector<TrainPrizeItemInfo>
TrainShipmentsManager::getPrizeItemInfos(const TrainTrackConfig& trackConfig,
                                         const std::vector<TrainPrizeItem>& prizes) {
    std::vector<TrainPrizeItemInfo> infos;
    for (int i = 0; i < Lists::count(prizes); ++i) {
        const TrainPrizeItem& prize = prizes[i];
        // Premium is told by position alone, so the common prizes must come first in the record.
        // With 2 common prizes, indexes 0 and 1 are common and index 2 is premium.
        infos.push_back(
            {prize.benefit ? BonusGiftExtensions::asTransactionItem(*prize.benefit) : nullptr,
             i >= trackConfig.commonPrizesCount, prize.isUnlocked});
    }
    return infos;
}

bool TrainShipmentsManager::hasAnyUnclaimedTrain() const {
    const BackendTime now = BackendTime::Now();
    return std::ranges::any_of(trainShipments().trainTracks, [&](const TrainTrack& track) {
        // Collecting replaces the order with an unsent one, so a sent train whose time has passed
        // is one still waiting to be collected.
        return track.isSent() && EventWindow::until(track.arrivalTime).hasEnded(now);
    });
}

bool TrainShipmentsManager::canFinishAnyTrainTask() {
    for (int trackId = 0; trackId < Lists::count(trainShipments().trainTracks); ++trackId) {
        if (!savedTrack(trackId)->isSent() && canFinishTrainTask(trackId, false)) {
            // More than a query: finding an order that can be completed also schedules the
            // reminder to send it, two hours from now. The search stops at the first such track.
            scheduleCanSendTruckNotification();
            return true;
        }
    }
    return false;
}

int TrainShipmentsManager::getItemsCountReadyToCollect() const {
    int count = 0;
    for (const TrainTrack& track : trainShipments().trainTracks) {
        if (track.isSent()) {
            continue;
        }
        for (const MergeItemQuantity& car : track.requiredItems) {
            // Counts cars, not pieces on the board: each missing car is looked up by itself, and
            // trains already sent are left out.
            if (car.amount > 0 &&
                tableController()->getItemsAmount(car.mergeItemSerializationId) > 0) {
                ++count;
            }
        }
    }
    return count;
}

bool TrainShipmentsManager::isTutorialTrackActive() const {
    // The tutorial concerns track 0 and ends when its train leaves; it is false before that track
    // exists.
    const TrainTrack* first = savedTrack(0);
    return first && !first->isSent();
}

// Relies on the video offer that appendAdvertisingInfo gives to a single missing car. It is
// therefore also false when one car is left but the purchase limit is reached or the item is too
// rare for a video.
bool TrainShipmentsManager::isOnlyOneItemLeftToSendTruck(int trackId) const {
    const TrainTrack* track = savedTrack(trackId);
    if (!track) {
        return false;
    }
    const std::vector<TrainRequiredItemInfo> infos = getRequiredItemInfos(*track);
    return std::ranges::any_of(infos, &TrainRequiredItemInfo::allowGetItemByVideo);
}

// Reminders

void TrainShipmentsManager::refreshScheduleWatchRVTruckNotification(int truckId) const {
    // Cancelled first and in any case, so a reminder about an earlier state does not stay when the
    // order no longer qualifies.
    cancelTruckRVNotification();
    if (isOnlyOneItemLeftToSendTruck(truckId)) {
        PushNotificationsManager::scheduleTrainShipmentsRVReminderNotification(BackendTime::Now() +
                                                                               hours(6));
    }
}

// Cancels before it schedules, so a new time takes the place of the old one. The reminder has one
// id for all tracks, and the latest call therefore decides its time.
void TrainShipmentsManager::refreshScheduleTruckReturnedNotification(BackendTime truckReturnTime) {
    cancelTruckReturnedNotification();
    PushNotificationsManager::scheduleTrainShipmentsTruckReturnedNotification(truckReturnTime);
}

void TrainShipmentsManager::cancelTruckReturnedNotification() {
    PushNotificationsManager::cancelNotification(
        NotificationsInfoHolder::PUSH_ID_TRAIN_SHIPMENTS_TRACK_RETURNED);
}

void TrainShipmentsManager::scheduleCanSendTruckNotification() {
    PushNotificationsManager::scheduleTrainShipmentsSendTruckNotification(BackendTime::Now() +
                                                                          hours(2));
}

void TrainShipmentsManager::cancelCanSendTruckNotification() {
    PushNotificationsManager::cancelNotification(
        NotificationsInfoHolder::PUSH_ID_TRAIN_SHIPMENTS_SEND_TRUCK);
}

void TrainShipmentsManager::cancelTruckRVNotification() {
    PushNotificationsManager::cancelNotification(
        NotificationsInfoHolder::PUSH_ID_TRAIN_SHIPMENTS_RV_ENCOURAGE);
}

/*
 * Decides which spins of the daily wheel are open, what they cost and how a finished one is
 * recorded. Nearly all of it rests on `today()`, which reads the counters from the player's record
 * and treats those of an earlier device day as zero. `giveReward` raises a copy of these counters
 * and queues it with the prize in one action, so that both reach the record together. `init` has
 * to run first, as it loads the video limit and the coin price.
 */
#include "economy/daily_bonus/daily_bonus_manager.h"

#include "app/config/game_features.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/rewards/main_board_record.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "framework/ads/rewarded_video_manager.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "framework/time/key_value_backend_time.h"

#include <fmt/core.h>

namespace {

constexpr const char* DAILY_POPUP_OPEN_LAST_TIMESTAMP = "dailyBonusOpenTime";
constexpr int MIN_LEVEL = 2;
// Free, video and crystal spins share this limit; coin spins do not count towards it.
constexpr int MAX_SPINS = 10;
constexpr int MAX_FREE_SPINS = 1;
constexpr int STARTING_PRICE = 10;
constexpr int PRICE_STEP = 5;

/// Records one spin, and grants its prize on the client and on the backend alike.
class DailyBonusRewardAction : public PendingAction {
public:
    DailyBonusRewardAction(TransactionBenefit gift, PlayerDailyBonus state)
        : gift_(std::move(gift)), state_(state) {}

    std::string_view actionId() const override { return "economics.daily-bonus.get-reward"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override {
        return BenefitProcessorVersions::appendGiftVersion({{"gift", gift_}, {"state", state_}});
    }
    void updatePlayer(Player& player) override {
        // The state replaces the stored counters whole rather than adding to them, so it must
        // already include the spin being granted.
        TransactionBenefitProcessor::Instance().applyBenefit(id, player, gift_, actionTime);
        *player.ongoingEvents.dailyBonus = state_;
    }

private:
    TransactionBenefit gift_;
    PlayerDailyBonus state_;
};

bool isToday(BackendTime time) {
    return BackendTime::isSameDeviceDay(time, BackendTime::Now());
}

} // namespace

bool DailyBonusManager::isFeatureEnabled() {
    return GameFeatures::dailyBonusFeature();
}

bool DailyBonusManager::isMinLevelReached() {
    return LevelManager::currentLevel() >= MIN_LEVEL;
}

TransactionBenefit DailyBonusManager::getReward(DailyBonusSector sector,
                                                PurchaseType purchaseType) {
    return DailyBonusRewards::getGift(sector, purchaseType == PurchaseType::Crystals ? 2 : 1);
}

void DailyBonusManager::init() {
    const MonetizationPolicy policy = MonetizationManager::Instance().policy();
    videoSpinsPerDay_ = policy.dailyBonusVideoSpins;
    spinPriceCoins_ = policy.dailyBonusCoinsSpinPrice;
    minCrystalBalanceToHideRVs_ =
        RemoteConfig::getInt("dailyBonus", "hideVideoActionMinCrystalsBalance", 40);
}

PlayerDailyBonus DailyBonusManager::today() const {
    const PlayerDailyBonus& stored = *Api::Instance().currentPlayer()->ongoingEvents.dailyBonus;
    // Only the time of the last counted day is carried over; the counters take their defaults of
    // 0. The stored record is not changed until the next spin is granted.
    return isToday(stored.lastDailyBonus) ? stored : PlayerDailyBonus{stored.lastDailyBonus};
}

DailyBonusMode DailyBonusManager::getDailyBonusMode() const {
    using enum DailyBonusMode;
    const PlayerDailyBonus spins = today();
    if (!isFeatureEnabled() || !ApiOnline::isOnline || spins.limitedSpins() >= MAX_SPINS) {
        return NotAvailable;
    }
    // The free spin comes before all others: until a limited spin has been made today, no paid
    // kind is offered.
    if (spins.limitedSpins() == 0) {
        return Free;
    }
    DailyBonusMode mode = NotAvailable;
    // A video spin needs both one left for today and a video ready to show. Coins are added
    // alongside videos or crystals, so they close when both of those do.
    if (hasRewardedVideoSpins() && RewardedVideoManager::Instance().isReadyToShow()) {
        mode = mode | RewardedVideo | Coins;
    }
    // Crystals get what the free spin and the videos leave of the limit. With 3 videos a day that
    // is 10 - 1 - 3 = 6; when videos are blocked their share is 0, and crystals get 9.
    if (spins.crystalsSpins < MAX_SPINS - MAX_FREE_SPINS - maxVideoSpins()) {
        mode = mode | Crystals | Coins;
    }
    return mode;
}

int DailyBonusManager::getSpinPrice() const {
    // Only crystal spins raise the price: the first of the day costs 10, the second 15, the third
    // 20. A new day starts again at 10.
    return STARTING_PRICE + PRICE_STEP * today().crystalsSpins;
}

bool DailyBonusManager::isBlockRvButton() const {
    return MonetizationManager::Instance().shouldReduceRVs(minCrystalBalanceToHideRVs_);
}

void DailyBonusManager::giveReward(const TransactionBenefit& gift, PurchaseType purchaseType) {
    PlayerDailyBonus spins = today();
    // This must be checked before the increment, after which the count is never 0. The day's first
    // spin sets the time that `today()` compares; without it the old date would stay and the new
    // counters would be read as expired. Later spins leave the time alone.
    if (spins.allSpins() == 0) {
        spins.lastDailyBonus = BackendTime::BackendNow();
    }
    spins.incrementSpinByType(purchaseType);
    Provided<IMainBoardRecord>::get().ensureSaved();
    ApiPendingActions::Instance().addAction(makeRef<DailyBonusRewardAction>(gift, spins));

    if (purchaseType == PurchaseType::RewardedVideo) {
        // This reads the player's record, not the local `spins`, so it comes after the action is
        // queued.
        tryScheduleFreeRVPushNotification();
    }
    TransactionBenefitProcessor::Instance().logBenefitToAnalytics(
        TransactionBenefit(), gift, RefererCategory::DailyBonus, {},
        fmt::format("dailyBonusSpin.{}", spins.allSpins()));
}

bool DailyBonusManager::canAutoOpenDailyBonusPopUp() const {
    // Device days are compared only once the time is known to be valid. The opening time is kept
    // apart from the spins, so a pop-up closed without spinning does not open by itself again that
    // day.
    return BackendTime::isTimeValid() && getDailyBonusMode() == DailyBonusMode::Free &&
           !isToday(KeyValue::readTime(DAILY_POPUP_OPEN_LAST_TIMESTAMP)) && isMinLevelReached();
}

void DailyBonusManager::markPopUpOpened() {
    KeyValue::writeTime(DAILY_POPUP_OPEN_LAST_TIMESTAMP, BackendTime::Now());
}

void DailyBonusManager::tryScheduleFreeRVPushNotification() const {
    // The reminder is set for the next device day only when no video spin is left, either used up
    // or blocked. Cancelling first keeps an earlier one from standing beside it.
    if (!hasRewardedVideoSpins()) {
        PushNotificationsManager::cancelNotification("freeRV");
        PushNotificationsManager::scheduleFreeRvAvailableNotification(
            BackendTime::deviceNextDayTime());
    }
}

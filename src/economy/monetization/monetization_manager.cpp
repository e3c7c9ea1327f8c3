/*
 * Sorts the player into a rewarded-video segment from payments, campaign and age of the account,
 * and derives the video policy and the interstitial rules from that and the remote configuration.
 * The segment is kept in secured storage and worked out again at init, when an attribution arrives
 * and on a reset; between these it stays as it is, even if the player pays. Counters for the day
 * live in the analytics user info and those for the run in this object. Code that changes the
 * day's counters must call saveStatus afterwards.
 */
#include "economy/monetization/monetization_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/session_manager.h"
#include "app/config/game_features.h"
#include "app/config/game_region.h"
#include "app/scenes/main_line.h"
#include "backend/pending/pending_action.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "core/storage/secured_key_value.h"
#include "core/text/time_utils.h"
#include "economy/monetization/max_interstitial_ab_test.h"
#include "economy/monetization/player_segmentation.h"
#include "economy/monetization/sales_status.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/ads/interstitial_video_manager.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/strings.h"
#include "services/analytics/adjust_sdk_provider.h"

namespace {

constexpr const char* STORAGE_KEY = "monetization.segmentation";
constexpr const char* INTERSTITIALS_KEY = "interstitials";
constexpr const char* MIXER_REROLL_KEY = "mixerReroll";
constexpr const char* REDUCE_RV_KEY = "reduceRV";

// These names are stored on the device and compared on later starts, so a changed name would no
// longer match a stored segment.
constexpr const char* RV_SEGMENT_TYPE = "RVCap";
constexpr const char* RV_SEGMENT_PAYING_USER = "RVCap.customer";
constexpr const char* RV_SEGMENT_MAI = "RVCap.mai";
constexpr const char* RV_SEGMENT_NON_PAYERS = "RVCap.nopayments";
constexpr const char* RV_SEGMENT_DEFAULT = "RVCap.default";
constexpr const char* CAMPAIGN_PATTERN_MAI = "MAI";

constexpr int MAP_TASKS_BEFORE_ADS = 3;

// Milliseconds since the player record was created; it needs a current player.
std::int64_t timeSinceInstall() {
    return BackendTime::Now().timeSince(Api::Instance().currentPlayer()->created);
}

// The default of 168 hours is seven days, and a payment exactly that old no longer counts as
// recent.
bool hasPaidRecently() {
    const int hours = RemoteConfig::getInt("energy", "rv.payer.minLastTransactionHours", 168);
    return PayerStatistics::hasMadeRealPayments() &&
           BackendTime::Now().timeSince(PayerStatistics::getLastPaymentDate()) <
               TimeUtilsMS::hours(hours);
}

// Never having paid is required as well as age: by default, an account must be more than 3 days
// old.
bool isLongTimeNonPayer() {
    const int days = RemoteConfig::getInt("energy", "rv.segment.nonPayerDays", 3);
    return !PayerStatistics::hasMadeRealPayments() && timeSinceInstall() > TimeUtilsMS::days(days);
}

// With the default story state of 2 finished map tasks this is true, with 3 it is false. Without a
// task controller the player does not count as new.
bool isNewToTheStory() {
    const IMainLine& line = Provided<IMainLine>::get();
    return line.taskController() && line.doneMapTasks() < MAP_TASKS_BEFORE_ADS;
}

/// Hours from the install to the first interstitial; nothing when there are to be none.
std::optional<int> interstitialGraceHours() {
    // With this switch on, the mediation's test decides alone, and the two settings below are not
    // read.
    if (RemoteConfig::getBool(INTERSTITIALS_KEY, "useMaxConfig")) {
        const auto test = MaxInterstitialAbTest::Instance().showMaxInterstitials();
        return test.showInterstitials ? std::optional(test.minTimeSinceInstallHours) : std::nullopt;
    }
    if (!RemoteConfig::getBool(INTERSTITIALS_KEY, "allowInterstitials")) {
        return std::nullopt;
    }
    return RemoteConfig::getInt(INTERSTITIALS_KEY, "gracePeriodHours", 72);
}

} // namespace

MonetizationManager::MonetizationManager() : playerSegmentation_(makeRef<PlayerSegmentation>()) {}

Routine MonetizationManager::init() {
    const auto stored = SecuredKeyValue::readAsync<PlayerSegmentation>(STORAGE_KEY);
    co_yield stored;
    // Must come before the attribution is subscribed to, or the stored object would replace the
    // one that had just received it. With nothing stored, the empty one from the constructor
    // remains.
    if (stored.result()) {
        playerSegmentation_ = stored.result();
    }

    AdjustSdkProvider::currentAttribution().subscribe(
        LocalApi::ManagersContext(), {this, [this](const std::optional<AdjustAttribution>& known) {
                                          // The four values are matched by position to the fields
                                          // of PlayerAttribution, and a swapped pair would still
                                          // compile.
                                          if (known) {
                                              onAttributionReady({known->campaign, known->adgroup,
                                                                  known->creative, known->network});
                                          }
                                      }});
    // Places the player even if no attribution ever arrives.
    updateSegments();

    // Clears yesterday's counters; they are kept when the game restarts on the same device day.
    if (!BackendTime::isSameDeviceDay(statusToday().lastUpdate, BackendTime::Now())) {
        statusToday() = {};
    }
    // Payments and balances can change with the player, so the offer is worked out again on each
    // update.
    LocalApi::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                                {this, [this] { refreshDisableAds(); }});
}

// A "mai" or "nopayments" segment gives "all", "customer" gives "payer", and no segment gives
// "new". The ChinaIOS region gives "all" whatever the segment.
MonetizationPolicy MonetizationManager::policy() const {
    if (GameRegionConfig::currentRegionType == GameRegionType::ChinaIOS ||
        getFlashSalePricing() == FlashSalePricing::NonPayer) {
        return MonetizationPolicy::forSegment("all");
    }
    return MonetizationPolicy::forSegment(segment() == RV_SEGMENT_PAYING_USER ? "payer" : "new");
}

// A player without a segment is priced as a payer, since only two segments count as non-paying.
FlashSalePricing MonetizationManager::getFlashSalePricing() const {
    const bool isNonPayer = segment() == RV_SEGMENT_MAI || segment() == RV_SEGMENT_NON_PAYERS;
    return isNonPayer ? FlashSalePricing::NonPayer : FlashSalePricing::Payer;
}

// Clearing the segment also clears its reported flag, so updateSegments reports the outcome even
// if it is the same as before. It also lets the campaign and age rules apply again, which an
// existing segment would prevent.
void MonetizationManager::resetSegments() {
    playerSegmentation_->segmentRewardedVideo = {};
    updateSegments();
}

// Crystals and past payments are separate reasons, each with its own switch that turns it off; one
// is enough.
bool MonetizationManager::shouldReduceRVs(int minCrystals) const {
    return (CrystalsManager::Instance().isEnoughCrystals(minCrystals) &&
            !RemoteConfig::getBool(REDUCE_RV_KEY, "disableHideRVByCrystals")) ||
           (PayerStatistics::hasMadeRealPayments() &&
            !RemoteConfig::getBool(REDUCE_RV_KEY, "disableHideRVIfPlayerMadePayment"));
}

// Here the switches turn the limits on, the reverse of shouldReduceRVs, and either limit alone
// refuses the video.
bool MonetizationManager::allowRerlollMixerForRV() const {
    const int minCrystals = RemoteConfig::getInt(MIXER_REROLL_KEY, "minCrystalToDisableReroll", 50);
    if (RemoteConfig::getBool(MIXER_REROLL_KEY, "disableRerollIfMinCrystalsReached") &&
        CrystalsManager::Instance().isEnoughCrystals(minCrystals)) {
        return false;
    }
    return !RemoteConfig::getBool(MIXER_REROLL_KEY, "disableRerollIfPlayerMadeRealPayment") ||
           !PayerStatistics::hasMadeRealPayments();
}

// With a limit of 20, the twentieth video is allowed and the next one refused.
bool MonetizationManager::isRewardedVideoAllowed() const {
    const int limit = policy().speedUpRewardedDailyLimit;
    return limit <= 0 || AnalyticsManager::Instance().getTodayWatchedRewardedVideos() < limit;
}

// One reason is enough. With the default of 2 sessions, a launch count of 1 still spares the
// player and 2 does not.
bool MonetizationManager::isAdsDisabled() const {
    return Provided<ISalesStatus>::get().isVipActive() ||
           SessionManager::getLaunchOnTheDevice() <
               RemoteConfig::getInt(INTERSTITIALS_KEY, "minSessionsCount", 2) ||
           isNewToTheStory() || PayerStatistics::hasMadeRealPayments() ||
           BalancesManager::Instance().getBalance(BALANCE_ID_DISABLE_ADS).value() > 0;
}

bool MonetizationManager::canShowInterstitial() const {
    if (isAdsDisabled()) {
        return false;
    }
    const std::optional<int> graceHours = interstitialGraceHours();
    // No value means no interstitials at all, while 0 hours means no wait. At 72 hours, the first
    // may come exactly 72 hours after the install.
    return graceHours && timeSinceInstall() >= TimeUtilsMS::hours(*graceHours);
}

// An offer needs a known purchase benefit as well as an interstitial already watched.
bool MonetizationManager::canDisableAds() const {
    return GameFeatures::allowDisableAds() && canShowInterstitial() &&
           PricelistManager::Instance().getPurchaseBenefit(ProductId::RemoveAdsBundleOffer) &&
           InterstitialVideoManager::Instance().getWatchedVideosQuantity() > 0;
}

bool MonetizationManager::allowDisableAdsPurchase() const {
    return canDisableAds() && !isAdsDisabled();
}

// Narrower than the ordinary purchase: an interstitial must have been shown in this very session,
// and the sale must be due.
bool MonetizationManager::allowDisableAdsSalePurchase() const {
    const int minLaunch =
        RemoteConfig::getInt(INTERSTITIALS_KEY, "disableAdsOfferMinSessionsCount", 2);
    return allowDisableAdsPurchase() &&
           InterstitialVideoManager::Instance().wasShownInSession().value() &&
           SessionManager::getLaunchOnTheDevice() >= minLaunch &&
           Provided<ISalesStatus>::get().isDisableAdsSaleDue();
}

// The answer depends on the time since the install, so without a valid time the last value is left
// standing.
void MonetizationManager::refreshDisableAds() {
    if (BackendTime::isTimeValid()) {
        allowDisableAds_.setValue(allowDisableAdsPurchase());
    }
}

MergeMonetizationStatus& MonetizationManager::statusToday() {
    return AnalyticsManager::Instance().getUserInfo()->todayMonetizationStatus;
}

// The new date is what keeps the day's counters through a restart on the same day.
void MonetizationManager::saveStatus() {
    statusToday().lastUpdate = BackendTime::BackendNow();
    AnalyticsManager::Instance().saveUser(PendingActionMode::SaveLater);
}

void MonetizationManager::logRewardedVideoSpeedUp() {
    ++statusSession_.rvSpeedUps;
    ++statusToday().rvSpeedUps;
    saveStatus();
}

void MonetizationManager::logRewardedVideoBubble() {
    // Read once, so that both counters hold the same merge count from which the next interval can
    // be measured.
    const int merges = AnalyticsManager::Instance().getUserInfo()->mergedItems;
    for (MergeMonetizationStatus* status : {&statusSession_, &statusToday()}) {
        ++status->rvUnlockedBubbles;
        status->mergesOnLastRvBubble = merges;
    }
    saveStatus();
}

void MonetizationManager::onAttributionReady(const PlayerAttribution& attribution) {
    playerSegmentation_->attribution = attribution;
    updateSegments();
}

void MonetizationManager::updateSegments() {
    SegmentInfo& info = playerSegmentation_->segmentRewardedVideo;
    const std::optional<std::string> found = findRewardedVideoSegment();
    // The flag makes the first outcome count as news even when it is no segment, so the default is
    // reported once; after that, only a change is.
    if (found != info.currentSegment || !info.isReported) {
        info = {found, true};
        AnalyticsManager::Instance().logUserSegment({RV_SEGMENT_TYPE, RV_SEGMENT_DEFAULT}, info);
    }
    // Written even when the segment is unchanged, because the attribution may be new.
    SecuredKeyValue::writeAsyncLater(STORAGE_KEY, playerSegmentation_);
}

// The order of the checks is the rule: a recent payment beats everything, an existing segment
// beats campaign and age, and the campaign beats age.
std::optional<std::string> MonetizationManager::findRewardedVideoSegment() const {
    if (hasPaidRecently()) {
        return RV_SEGMENT_PAYING_USER;
    }
    // A payer whose last payment is too old leaves the paying segment. This must precede the next
    // check, which would otherwise keep the player there.
    if (PayerStatistics::hasMadeRealPayments() && segment() == RV_SEGMENT_PAYING_USER) {
        return RV_SEGMENT_NON_PAYERS;
    }
    // Other segments last until a recent payment or a reset, so a later attribution does not move
    // the player.
    if (segment()) {
        return segment();
    }
    const auto& attribution = playerSegmentation_->attribution;
    if (attribution &&
        Strings::contains(attribution->campaign.value_or(""), CAMPAIGN_PATTERN_MAI)) {
        return RV_SEGMENT_MAI;
    }
    if (isLongTimeNonPayer()) {
        return RV_SEGMENT_NON_PAYERS;
    }
    return std::nullopt;
}

const std::optional<std::string>& MonetizationManager::segment() const {
    return playerSegmentation_->segmentRewardedVideo.currentSegment;
}

/*
 * Runs the free loot offers, whose rewards are earned by watching videos. The offers live in
 * memory and are rebuilt at start and on a new device day, while the stored record holds only the
 * reset time and a count of watched videos per offer. The two are joined by index when an offer is
 * requested. Watching a video leads, on success, to granting the current reward and then raising
 * that offer's count.
 */
#include "popups/store/daily_rewarded_video_manager.h"

#include "app/config/game_features.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_tables_manager.h"
#include "core/util/u_random.h"
#include "economy/ads/video_ads.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/ads/rewarded_video_viewer.h"
#include "platform/base/lists.h"
#include "popups/store/store_records.h"

#include <fmt/core.h>

namespace {

class DailyRewardedVideoAction : public PendingAction {
public:
    explicit DailyRewardedVideoAction(PlayerDailyRewardedVideo state) : state_(std::move(state)) {}

    std::string_view actionId() const override { return "economics.dailyRewardedVideo.view"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"state", state_}}; }
    void updatePlayer(Player& player) override {
        *player.ongoingEvents.dailyRewardedVideo = state_;
    }

private:
    PlayerDailyRewardedVideo state_;
};

PlayerDailyRewardedVideo stored() {
    return *Api::Instance().currentPlayer()->ongoingEvents.dailyRewardedVideo;
}

void saveOnBackend(PlayerDailyRewardedVideo state) {
    ApiPendingActions::Instance().addAction(makeRef<DailyRewardedVideoAction>(std::move(state)));
}

bool tryToChangeDay() {
    if (BackendTime::isSameDeviceDay(stored().lastResetStepsTime, BackendTime::Now())) {
        return false;
    }
    // Only the time is given, so the list of steps is left empty, which reads as no videos watched
    // for each offer.
    saveOnBackend({BackendTime::BackendNow()});
    return true;
}

/// One of two gift chests, or of the web chests that the player has discovered.
MergeItemQuantity drawMysteryChest() {
    // The two gift chests are unconditional, so there is always something to draw from. A player
    // who has discovered two of the web chests draws from four candidates.
    std::vector<MergeItemQuantity> candidates{{"chest-gift-crystals:0", 1},
                                              {"chest-gift-boosters:0", 1}};
    for (const char* chest :
         {"chest-web-makeupspa:0", "chest-web-clothes:0", "chest-web-furniture:0",
          "chest-web-homedecor:0", "chest-web-shoes:0", "chest-web-hair-styling-equipment:0"}) {
        if (Lists::contains(DiscoveriesManager::Instance().knownItems(), chest)) {
            candidates.push_back({chest, 1});
        }
    }
    return URandom::getArrayRandomElement(candidates);
}

// The position of an offer is its key in the stored steps, so reordering this list would attach
// today's counts to other offers. The mystery chest is drawn here once and stays the same until
// the offers are rebuilt. The crystal offer has two steps: one item for the first video, two for
// the second.
std::vector<RewardedVideoOffer> makeOffers() {
    return {
        {.stepsRewards = {{"chest-gift-energy:0", 1}}},
        {.stepsRewards = {drawMysteryChest()},
         .customIconId = "mystery-chest",
         .hideItemInfoButton = true},
        {.stepsRewards = {{"crystal-item:2", 1}, {"crystal-item:2", 2}},
         .customIconId = "crystal",
         .showPrizeQuantity = true},
    };
}

} // namespace

bool DailyRewardedVideoManager::isFeatureEnabled() {
    return GameFeatures::freeLootFeature();
}

void DailyRewardedVideoManager::init() {
    // The result is not needed here: the offers are not stored, so they have to be built whether
    // or not the day changed.
    tryToChangeDay();
    offers_ = makeOffers();
}

void DailyRewardedVideoManager::tryToResetOffers() {
    if (tryToChangeDay()) {
        offers_ = makeOffers();
    }
}

BackendTime DailyRewardedVideoManager::getTimeToResetOffers() const {
    return BackendTime::isTimeValid() ? BackendTime::deviceNextDayTime() : BackendTime::Unknown;
}

RewardedVideoOffer DailyRewardedVideoManager::getOfferByIndex(int index) const {
    // Needs the offers to be built already: with none, the index becomes -1 and the lookup below
    // throws.
    index = std::min(index, offersCount() - 1);
    const std::vector<int> steps = stored().offersSteps;
    RewardedVideoOffer offer = offers_.at(index);
    // The stored list can be shorter than the offers, as it is empty after a reset; a missing
    // entry counts as step 0.
    offer.currentStep = index < Lists::count(steps) ? steps[index] : 0;
    return offer;
}

Task<bool> DailyRewardedVideoManager::watchOfferRewardedVideo(VideoAdReferrer placement,
                                                              int offerIndex,
                                                              CurrentEvent currentEvent) {
    // The reward is worked out before the video starts, because the referrer describes it.
    const auto reward = TransactionBenefit::mergeItemBenefit(
        BonusGiftExtensions::MAIN_TABLE_ID,
        {getOfferByIndex(offerIndex).getRewardForCurrentStep()});
    const auto referrer = GameRewardedVideo::createReferer(
        placement, fmt::format("daily-reward-{}", offerIndex), reward, currentEvent);
    const bool watched = co_await whenCalled<bool>([&](const auto& answer) {
        RewardedVideoViewer::Instance().showVideoAndLoadNextRoute(referrer, answer);
    });
    if (watched) {
        onRewardedVideoOfferWatched(offerIndex);
    }
    co_return watched;
}

void DailyRewardedVideoManager::onRewardedVideoOfferWatched(int offerIndex) {
    // Without this check the lookup below would fall back on the last offer and grant its reward,
    // and the count would be written past the end of the list.
    if (offerIndex >= offersCount()) {
        return;
    }
    // The reward has to be read before the count goes up, or the first crystal video would already
    // pay the second step's two items.
    MergeTablesManager::Instance().getMainTableController()->addItemsToTable(
        {getOfferByIndex(offerIndex).getRewardForCurrentStep()}, false);

    PlayerDailyRewardedVideo state = stored();
    // Pads the list with zeros up to the number of offers, so that the increment has an entry to
    // work on even after a reset.
    state.offersSteps.resize(offers_.size());
    ++state.offersSteps[offerIndex];
    saveOnBackend(std::move(state));
}

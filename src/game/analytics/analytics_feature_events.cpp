/*
 * Turns social actions, live events, rewarded and interstitial videos, and visits to screens into
 * analytics events. Each method builds its parameters and hands them to one or more services,
 * which differ in event names and in the details they get. Rewarded videos take the longest path:
 * one method receives each stage of a video, picks the reports for it, and on a finish also checks
 * the milestones. Energy lottery and daily bonus reports wait for isInit_; the other methods here
 * do not check it.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/delta_dna_analytics.h"
#include "core/text/time_utils.h"
#include "economy/ads/video_ad_analytics_extra.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/energy/energy_manager.h"
#include "economy/monetization/player_segmentation.h"
#include "economy/referer.h"
#include "framework/ads/video_ad_analytics.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"
#include "services/analytics/providers/statistics2_apps_flyer.h"
#include "services/analytics/statistics2.h"
#include "services/analytics/u_wren_analytics.h"

#include <fmt/core.h>

namespace {

// Watched totals that each send an attribution event of their own. The comparison is exact, so 4
// or 16 sends none.
constexpr int VIDEO_MILESTONES[] = {3, 5, 8, 10, 15};
// Stands in for the amount in the energy pop-up's report while energy is unlimited. Being
// negative, it cannot be taken for an ordinary amount.
constexpr int UNLIMITED_ENERGY = -100;

// Shared by the friend events, so that a friend is described with the same three keys in each of
// them. Callers may chain further parameters onto the result.
StatisticsParameters getFriendParameters(const FriendReport& player) {
    return {{"friend_userID", player.id},
            {"friend_name", player.displayName},
            {"friend_total", player.friendsTotal}};
}

void logVideoStart(const RewardedVideoAnalyticsParameters& video, const CurrentEvent& event) {
    StatisticsParameters parameters{{"rv_placement", video.referrer.referrer},
                                    {"is_ad_view_fail", false}};
    // A video without a product leaves resource_name out altogether, but its quantity is still
    // sent.
    if (video.productId) {
        parameters.setString("resource_name", *video.productId);
    }
    parameters.setInt("resource_quantity", video.productQuantity);
    DeltaDnaAnalytics::logEvent("rewarded_video", parameters, event);
}

} // namespace

void AnalyticsManager::logFriendVisit(const FriendReport& visited, bool isRandom) {
    DeltaDnaAnalytics::logEvent(isRandom ? "friend_random" : "friend_visit",
                                getFriendParameters(visited));
}

void AnalyticsManager::logFriendRequestSend(const FriendReport& recipient,
                                            const std::string& requestType) {
    // Two request types are known, and any other text sends nothing. The same test then picks the
    // event name, so "ask-energy" gives friend_ask_currency and "send-energy" gives
    // friend_send_currency.
    const bool isAsking = requestType == "ask-energy";
    if (isAsking || requestType == "send-energy") {
        DeltaDnaAnalytics::logEvent(isAsking ? "friend_ask_currency" : "friend_send_currency",
                                    getFriendParameters(recipient)
                                        .setString("ask_currency_type", "energy")
                                        .setInt("ask_currency_amt", 1));
    }
}

void AnalyticsManager::logFriendAccepted(const FriendReport& accepted) {
    DeltaDnaAnalytics::logEvent("friend_accepted", getFriendParameters(accepted));
}

void AnalyticsManager::logSocialInvite(const std::string& placement) {
    DeltaDnaAnalytics::logEvent("social_invite", {{"social_location_invited", placement},
                                                  {"social_service_used", "native"}});
}

void AnalyticsManager::logSocialEvent(SocialAnalyticsEvents socialEvent) {
    Statistics2::logEvent("Social Event", {{"name", socialEvent}});
}

void AnalyticsManager::logInviteFriendsAction(InviteReferrer referrer, InviteType type) {
    Statistics2::logEvent("Invite Friends Action", {{"referrer", referrer}, {"inviteType", type}});
}

void AnalyticsManager::logSocialLogIn() {
    Statistics2_AppsFlyer::logDirectEvent("FBlogin");
}

void AnalyticsManager::logNameChange(int mode, const std::string& newName) {
    // Mode 0 is reported as the player's own name, and every other mode as "other".
    DeltaDnaAnalytics::logEvent(
        "change_name",
        {{"character_name", newName}, {"character_type", mode == 0 ? "player" : "other"}});
}

void AnalyticsManager::logInGameEventStart(const InGameEventInfo& eventInfo) {
    // The event has no parameters of its own; what describes it is passed as the current event.
    DeltaDnaAnalytics::logEvent("live_op_start", {}, eventInfo);
}

void AnalyticsManager::logGiftRushNewStep(const InGameEventInfo& eventInfo, int playerCheck,
                                          int currentStep) {
    // Both numbers are sent as text, so a change to plain integers would change the type of these
    // parameters.
    DeltaDnaAnalytics::logEvent("gift_rush_new_step",
                                {{"name", eventInfo.id},
                                 {"current_step", std::to_string(currentStep)},
                                 {"player_check", std::to_string(playerCheck)}},
                                eventInfo);
}

void AnalyticsManager::logGiftRushCollectAllRewards(const InGameEventInfo& eventInfo,
                                                    int playerCheck) {
    DeltaDnaAnalytics::logEvent(
        "gift_rush_collect_all_rewards",
        {{"name", eventInfo.id}, {"player_check", std::to_string(playerCheck)}}, eventInfo);
}

void AnalyticsManager::logBattlePassCompleted(const std::string& seasonId, bool isMilestone,
                                              int order, bool isRoyal) {
    // The kind names the track without the step. Season "s1" with a royal milestone gives
    // "s1.milestone.royal", and a plain free step gives "s1.free".
    const std::string kind = fmt::format("{}.{}{}", seasonId, isMilestone ? "milestone." : "",
                                         isRoyal ? "royal" : "free");
    // Adding the order tells the steps of one track apart: "s1.free" with order 4 becomes
    // "s1.free.4". This serves as both the task's name and its internal id.
    const std::string name = fmt::format("{}.{}", kind, order);
    // The order goes out twice, as text in task_order and as a number in task_completed_cnt. The
    // season id fills both fields of the event info.
    DeltaDnaAnalytics::logEvent("tasks_complete",
                                {{"task_name", name},
                                 {"task_internal_id", name},
                                 {"task_items_required", "merge"},
                                 {"task_type", kind},
                                 {"task_order", std::to_string(order)},
                                 {"task_completed_cnt", order}},
                                InGameEventInfo{seasonId, seasonId});
}

void AnalyticsManager::logFinishedEnergyLottery(BackendTime startTime, int scratchedTickets,
                                                int totalEnergyPrize) {
    if (isInit_) {
        // The date is that of the lottery's start, converted to device time, and not the moment of
        // the report.
        Statistics2::logEvent("energy_lottery_finish",
                              {{"event_date", TimeUtilsMS::getDateString(startTime.asDeviceTime())},
                               {"total_energy_prize", totalEnergyPrize},
                               {"scratched_tickets", scratchedTickets}});
    }
}

void AnalyticsManager::logDailyBonusSpin(PurchaseType purchaseType, DailyBonusSector sector) {
    // The check must stay outside the call below, because building its parameters already raises
    // the spin counter.
    if (isInit_) {
        DeltaDnaAnalytics::logEvent(
            "daily_bonus_spin",
            {{"spin_reward", Strings::toLower(enumName(sector))},
             {"spin_type", Strings::toLower(enumName(purchaseType))},
             {"daily_bonus_spin_cnt", count(&AccumulatedUserInfo::dailyBonusSpins)}});
    }
}

// Called once for each stage of a video. The stage decides what Statistics2 and DeltaDNA get, and
// then every stage is passed on to UWrenAnalytics.
void AnalyticsManager::logRewardedVideo(VideoAdAnalyticsEvent action,
                                        const RewardedVideoAnalyticsParameters& parameters) {
    const std::string& placement = parameters.referrer.referrer;
    // A video without extras gets a default object, so the code below can read the current event
    // and the reward without testing for null.
    const auto extra = parameters.extra ? *parameters.extra : VideoAdAnalyticsExtra();
    switch (action) {
    case VideoAdAnalyticsEvent::Start:
        Statistics2::logEvent("Rewarded Video Start", {{"referrer", placement}});
        // The start alone carries the product and its quantity; the completion event names just
        // the placement.
        logVideoStart(parameters, extra.currentEvent);
        break;
    case VideoAdAnalyticsEvent::Click:
        Statistics2::logEvent("Rewarded Video Click", {{"referrer", placement}});
        break;
    case VideoAdAnalyticsEvent::Cancel:
        Statistics2::logEvent("Rewarded Video Cancel", {{"referrer", placement}});
        break;
    case VideoAdAnalyticsEvent::Finish:
        Statistics2::logEvent("Rewarded Video Finish", {{"referrer", placement}});
        // The total comes from the caller and is not counted here, so it must be the player's
        // whole number of watched videos for the milestones to fit.
        logVideoMilestones(parameters.totalWatchedVideos);
        DeltaDnaAnalytics::logEvent("rewarded_video_complete", {{"rv_placement", placement}},
                                    extra.currentEvent);
        saveRewardedVideoImpression();
        break;
    // Listed so that the switch covers this stage too. It has no report of its own here, but still
    // reaches the call after the switch.
    case VideoAdAnalyticsEvent::ImpressionInfo:
        break;
    }
    UWrenAnalytics::logRewardedAd(action, placement, extra.analyticsReward);
}

// A total may earn two events. On the first day, 5 sends both watch_rewarded_5 and
// watch_5rv_first24hr; on a later day it sends only the former, and 8 sends just watch_rewarded_8
// on either.
void AnalyticsManager::logVideoMilestones(int watched) {
    if (Lists::contains(VIDEO_MILESTONES, watched)) {
        logAttributionEvent(fmt::format("watch_rewarded_{}", watched));
    }
    // The totals are compared first, so isFirstDay is asked only at 5 and 10.
    if ((watched == 5 || watched == 10) && isFirstDay()) {
        logAttributionEvent(fmt::format("watch_{}rv_first24hr", watched));
    }
}

void AnalyticsManager::logInterstitialVideo(
    VideoAdAnalyticsEvent action, const InterstitialVideoAnalyticsParameters& parameters) {
    const std::string& placement = parameters.referrer.referrer;
    // Statistics2 hears of finished videos alone, while UWrenAnalytics below is told of every
    // action.
    if (action == VideoAdAnalyticsEvent::Finish) {
        Statistics2::logEvent("interstitial_video",
                              {{"is_ad_view_fail", false}, {"placement", placement}});
    }
    UWrenAnalytics::logInterstitialAd(action, placement);
}

void AnalyticsManager::logOpenScene(const std::string& name) {
    Statistics2::logEvent("Open Scene", {{"scene", name}});
}

void AnalyticsManager::logOpenEnergyPopUp() {
    const EnergyManager& energy = EnergyManager::Instance();
    // The amount is read only when energy is limited; otherwise the marker value is sent.
    const int amount =
        energy.isUnlimitedEnergy() ? UNLIMITED_ENERGY : energy.energyAmount().value();
    Statistics2::logEvent("Open Energy PopUp", {{"energy", amount}});
}

void AnalyticsManager::logOpenGameStore(RefererCategory referer, const CurrentEvent& currentEvent) {
    DeltaDnaAnalytics::logEvent(
        "store_view",
        {{"store_type", "store"}, {"store_prior_location", referer}, {"store_sku", ""}},
        currentEvent);
}

void AnalyticsManager::logRateGameAction(RateType type) {
    Statistics2::logEvent("Rate Game Action", {{"rateType", type}});
}

void AnalyticsManager::logUserSegment(const SegmentDefinition& segmentDefinition,
                                      const SegmentInfo& info) {
    // A player who has not been put in a segment is reported under the definition's default one,
    // so segment_id is filled in either case.
    DeltaDnaAnalytics::logEvent(
        "user_segment",
        {{"segment_type", segmentDefinition.segmentType},
         {"segment_id", info.currentSegment.value_or(segmentDefinition.defaultSegment)}});
}

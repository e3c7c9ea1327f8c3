/*
 * Keeps the player's counters in the player record and sends the analytics drawn from them.
 * onPlayerUpdated adopts each new record as userInfo_ and carries over what was counted but not
 * yet saved. count changes the live record at once and notes the amount in unsaved_, and
 * saveUserSoon gathers a frame's amounts into one save. Every save here takes the whole record, so
 * unsaved_ is emptied with it. init must have a player record by the time it rolls the day over,
 * as that step dereferences userInfo_.
 */
#include "analytics/analytics_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_game_state.h"
#include "analytics/delta_dna_analytics.h"
#include "analytics/user_info_save_action.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "core/text/time_utils.h"
#include "core/timer/each_second.h"
#include "framework/bootstrap/tessel_analytics.h"
#include "framework/patterns/provided.h"
#include "platform/base/arithmetic.h"
#include "services/analytics/providers/statistics2_adjust.h"
#include "services/analytics/statistics2.h"

// The layer's life and its counters. Its events are in the files analytics_*_events.cpp.

namespace {

/// Where old versions kept the counters, on the device.
constexpr const char* STORAGE_PLAYER_STATS_PERSISTENT = "analytics.stats.user";
constexpr const char* NO_ANALYTICS_KEY = "no-analytics";
// The last minutes and days reported are kept under these two keys, so that a threshold is sent
// only when it is crossed.
constexpr const char* TOTAL_GAMEPLAY_KEY = "totalGameplay";
constexpr const char* RETENTION_DAYS_KEY = "retentionDays";
constexpr int ANALYTICS_VERSION = 2;

BackendTime playerCreated() {
    return Api::Instance().currentPlayer()->created;
}

} // namespace

Routine AnalyticsManager::init() {
    DeltaDnaAnalytics::init();
    co_yield migrateLegacyUserInfo();

    ManualSubjectContext& context = LocalApi::ManagersContext();
    Api::Instance().playerUpdate.subscribe(
        context, {this, [this](const Ref<Player>& player) { onPlayerUpdated(*player); }});
    const IAnalyticsGameState& game = Provided<IAnalyticsGameState>::get();
    // The switch is thrown first, so that a silenced player does not report this log-in.
    game.hasSandboxTransactions().subscribe(context, &refreshNoAnalytics);
    logAppLogin();
    game.coins().subscribe(
        context, {this, [this](int coins) { setCustomValue(UserCustomValueKey::Coins, coins); }});
    // Until this is set, record updates add no play time and today's rewarded videos read as 0.
    isInit_ = true;
    onUserInfoInitialized.emit();
    rollOverToToday();

    // Time spent in the background is no play time.
    const auto stopCountingTime = [this] { lastPlayerUpdate_ = BackendTime::Unknown; };
    EachSecond::Instance().signalOnPause.AddListener(this, stopCountingTime);
    // The game may end in a pause, and no next frame may come. The server's time is frozen then,
    // and the record's listeners, some of which read it, hear of the save with the next change.
    EachSecond::Instance().signalOnPause.AddListener(this, [this] {
        // The amounts are already in the record, which is stored whole. With the list emptied, a
        // save still waiting for the next frame finds nothing to do.
        if (!unsaved_.empty()) {
            unsaved_.clear();
            ApiPendingActions::Instance().storeAction(makeRef<UserInfoSaveAction>(*getUserInfo()));
        }
    });
    // Cleared again on resume, because a record that arrives during the pause would set the time
    // anew, and the rest of the pause would then count as play.
    EachSecond::Instance().signalOnResume.AddListener(this, stopCountingTime);
}

Task<void> AnalyticsManager::migrateLegacyUserInfo() {
    const Ref<AccumulatedUserInfo> legacy =
        co_await SecuredKeyValue::readAsync<AccumulatedUserInfo>(STORAGE_PLAYER_STATS_PERSISTENT);
    if (legacy) {
        // The save is queued before the old copy is deleted, so the counters are handed over
        // first. With the key gone, a later start finds nothing to migrate.
        ApiPendingActions::Instance().addAction(makeRef<UserInfoSaveAction>(*legacy));
        SecuredKeyValue::deleteKey(STORAGE_PLAYER_STATS_PERSISTENT);
    }
}

void AnalyticsManager::onPlayerUpdated(const Player& player) {
    AccumulatedUserInfo& current = *player.coreData.userInfo;
    // Carrying over is for a different record object only. The same object already holds the
    // unsaved amounts, and adding them again would count them twice.
    if (userInfo_ && userInfo_ != &current) {
        // These two wait for the next save, so a record from the server may not have them yet.
        current.timePlayedSeconds =
            std::max(current.timePlayedSeconds, userInfo_->timePlayedSeconds);
        current.infoButtonClicks = std::max(current.infoButtonClicks, userInfo_->infoButtonClicks);
        // With 2 merged items unsaved, a server record that says 100 becomes 102. The list is
        // kept, as these amounts still wait for their save.
        for (const auto& [counter, amount] : unsaved_) {
            current.*counter += amount;
        }
    }
    userInfo_ = &current;
    if (isInit_ && BackendTime::isTimeValid()) {
        reportTotalGameplay();
    }
}

void AnalyticsManager::reportTotalGameplay() {
    const BackendTime now = BackendTime::Now();
    // With no earlier time, or a clock that went back, counting restarts from now and adds 0
    // seconds.
    if (!lastPlayerUpdate_.isTimeSet() || now < lastPlayerUpdate_) {
        lastPlayerUpdate_ = now;
    }
    const auto seconds = static_cast<int>(now.timeSince(lastPlayerUpdate_) / 1000);
    // Moves on by whole seconds only, so the remainder is not lost: after 2.7 seconds, 2 are added
    // and 0.7 stays for the next update.
    lastPlayerUpdate_ += TimeUtilsMS::seconds(seconds);
    userInfo_->timePlayedSeconds += seconds;

    // At 23,990 seconds this is 399 minutes; at 24,000 it is 400, which passes the reported 399
    // and sends the first event.
    const int minutes = userInfo_->timePlayedSeconds / 60;
    const int reported = TesselAnalytics::Instance().getIntDataKey(TOTAL_GAMEPLAY_KEY);
    if (reported >= minutes) {
        return;
    }
    if (reported < 400 && minutes >= 400) {
        logAttributionEvent("total_gameplay_400");
    } else if (reported < 600 && minutes >= 600) {
        logAttributionEvent("total_gameplay_600");
    }
    TesselAnalytics::Instance().setDataKey(TOTAL_GAMEPLAY_KEY, minutes);
}

void AnalyticsManager::logAppLogin() {
    if (!BackendTime::isTimeValid()) {
        return;
    }
    Log::guard([this] {
        reportRetentionDays();
        const std::int64_t now = BackendTime::Now().asBackendTime();
        const auto hours = static_cast<double>(now / TimeUtilsMS::hours(1));
        Statistics2::logEvent("Activity Date", {{"dayId", Math::roundToInt(hours / 24)},
                                                {"date", TimeUtilsMS::getDateString(now)},
                                                {"analyticsVersion", ANALYTICS_VERSION}});
    });
    DeltaDnaAnalytics::logEvent("game_open_balance");
}

void AnalyticsManager::reportRetentionDays() {
    const int days = BackendTime::Now().getDaysSince(playerCreated());
    const int reported = TesselAnalytics::Instance().getIntDataKey(RETENTION_DAYS_KEY);
    // The two checks are independent: a player last reported at day 1 who returns on day 8 sends
    // both events.
    if (reported < 3 && days >= 3) {
        logAttributionEvent("d3_retained");
    }
    if (reported < 7 && days >= 7) {
        logAttributionEvent("d7_retained");
    }
    TesselAnalytics::Instance().setDataKey(RETENTION_DAYS_KEY, days);
}

void AnalyticsManager::rollOverToToday() {
    const BackendTime now = BackendTime::Now();
    if (!userInfo_->lastLevelUp.isTimeSet()) {
        userInfo_->lastLevelUp = now;
        saveUser(PendingActionMode::SaveLater);
    }
    if (!BackendTime::isSameDeviceDay(userInfo_->coinsTodayDate, now)) {
        // Today's coins become the previous day's: 300 earned today turn into coinsPreviousDay 300
        // and coinsToday 0. After days without play, the previous day is thus the last one
        // recorded, not yesterday.
        userInfo_->coinsPreviousDay = std::exchange(userInfo_->coinsToday, 0);
        userInfo_->coinsTodayDate = now;
        saveUser(PendingActionMode::SaveLater);
    }
}

Ref<AccumulatedUserInfo> AnalyticsManager::userInfo() const {
    // Null until this layer has heard of a first record, even if the player already has one.
    return userInfo_ ? getUserInfo() : nullptr;
}

Ref<AccumulatedUserInfo> AnalyticsManager::getUserInfo() const {
    // The record's own comes first: a listener may ask before this layer has heard of a new one.
    const Ref<Player> player = Api::Instance().currentPlayer();
    // Without a current player, the last record heard of serves. It may be null, so the methods
    // that dereference the result need one of the two.
    return player ? &*player->coreData.userInfo : userInfo_;
}

void AnalyticsManager::saveUser(PendingActionMode mode) {
    // Emptied before the action is added: if a new record came in meanwhile, amounts left here
    // would be added to it a second time.
    unsaved_.clear();
    ApiPendingActions::Instance().addAction(makeRef<UserInfoSaveAction>(*getUserInfo()), mode);
}

void AnalyticsManager::reset() {
    // Changes the live record in place, and the save that follows drops the unsaved amounts, so
    // they are not added to a later record.
    getUserInfo()->fromJSON({});
    saveUser(PendingActionMode::SaveLater);
}

int AnalyticsManager::count(int AccumulatedUserInfo::* counter, int amount) {
    // Adds to the live record and takes the new total: 10 with an amount of 3 gives 13.
    const int total = (*getUserInfo().*counter += amount);
    unsaved_.emplace_back(counter, amount);
    saveUserSoon();
    return total;
}

void AnalyticsManager::saveUserSoon() {
    // Only the first amount schedules a save, so three counts in one frame make one. If another
    // save empties the list first, the callback does nothing.
    if (unsaved_.size() == 1) {
        EachSecond::onNextFrame(weakly(this, [this] {
            if (!unsaved_.empty()) {
                saveUser(PendingActionMode::SaveLater);
            }
        }));
    }
}

int AnalyticsManager::getTodayWatchedRewardedVideos() const {
    if (!isInit_) {
        return 0;
    }
    const Ref<AccumulatedUserInfo> info = getUserInfo();
    const bool isToday = BackendTime::isSameDeviceDay(info->lastRewardedVideo, BackendTime::Now());
    // The stored number may be from an earlier day, and then it counts as 0.
    return isToday ? info->rewardedVideosToday : 0;
}

void AnalyticsManager::saveRewardedVideoImpression() {
    const Ref<AccumulatedUserInfo> info = getUserInfo();
    // The count must be taken before the date is renewed: 5 videos yesterday give 1 today, but
    // with the date written first they would give 6.
    info->rewardedVideosToday = getTodayWatchedRewardedVideos() + 1;
    info->lastRewardedVideo = BackendTime::Now();
    saveUser(PendingActionMode::SaveLater);
}

void AnalyticsManager::setNotAnalytics(bool value) {
    KeyValue::writeBool(NO_ANALYTICS_KEY, value);
    refreshNoAnalytics();
}

bool AnalyticsManager::isNotAnalytics() {
    return KeyValue::readBool(NO_ANALYTICS_KEY);
}

void AnalyticsManager::refreshNoAnalytics() {
    // Either reason is enough to silence reporting, so clearing the device's flag does not bring
    // back a player with sandbox transactions.
    Statistics2::setDoNotReport(
        isNotAnalytics() || Provided<IAnalyticsGameState>::get().hasSandboxTransactions().value());
}

void AnalyticsManager::logAttributionEvent(const std::string& name,
                                           const StatisticsParameters& parameters) {
    Statistics2_Adjust::logDirectEvent(name, parameters);
    Statistics2::logEvent(name, parameters);
}

void AnalyticsManager::setCustomValue(UserCustomValueKey key, int value) {
    Statistics2::setCustomValue(enumName(key), value);
}

void AnalyticsManager::addBasicTotals(StatisticsParameters& parameters) const {
    const Ref<AccumulatedUserInfo> info = getUserInfo();
    parameters.setInt("total_coins_spent", info->coinsSpent)
        .setInt("total_energy_spent", info->energySpent)
        .setInt("total_crystals_spent", info->crystalsSpent);
}

bool AnalyticsManager::isFirstDay() {
    // The day is 24 hours from creation, not a calendar date: a player created at 23:00 is still
    // in it at 22:00 the next evening.
    return BackendTime::Now().timeSince(playerCreated()) <= TimeUtilsMS::days(1);
}

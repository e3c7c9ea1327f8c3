/*
 * Decides when each local reminder is due and hands it to the push service. The public functions
 * work out a moment and pass it to a small set of helpers, which differ in whether they respect an
 * existing plan, a deadline or a moment already past. All of them end in createNotification, which
 * builds the texts for the current player and turns the delay into a device time. No state is kept
 * here: what is planned is asked of the push service, and the texts and default timings come from
 * the catalog.
 */
#include "app/notifications/push_notifications_manager.h"

#include "app/config/game_features.h"
#include "backend/player/api.h"
#include "core/text/time_utils.h"
#include "platform/base/log.h"
#include "services/notifications/push_notifications.h"

namespace PushNotificationsManager {
namespace {

using namespace NotificationsInfoHolder;
using TimeUtilsMS::days;
using TimeUtilsMS::hours;

constexpr const char* PLAYER_NAME_KEY = "name";
constexpr const char* PET_NAME_KEY = "dog";

// Appends to `contents`, so the order of the calls is the order of the variants.
void convert(const std::vector<VariantInfo>& variants, const TextReplacements& replacements,
             std::vector<NotificationContent>& contents) {
    for (const VariantInfo& variant : variants) {
        contents.push_back(variant.assembleContent(replacements));
    }
}

/// Whether the catalog's own first delivery would come in time.
bool isDueBefore(std::string_view pushId, BackendTime deadline) {
    // With a first interval of 2 hours, a deadline 3 hours away passes and one 1 hour away does
    // not; exactly 2 hours still passes.
    return BackendTime::Now() + get(pushId).pushInfoParams.firstPushInterval <= deadline;
}

// `operation` is the caller's name, for the log.

void plan(const char* operation, std::string_view pushId, const PushInfo& info) {
    // There is no look at isScheduled here, so a plan with the same id is replaced. Callers that
    // must not disturb one go through planOnce.
    createNotification(pushId, info);
    Log::info("[PushNotifications] {}", operation);
}

void planOnce(const char* operation, std::string_view pushId, const PushInfoParams& timing) {
    // An existing plan wins even if the new timing differs. To move a reminder, cancel it first.
    if (!isScheduled(pushId)) {
        PushInfo info = get(pushId);
        // Only the timing of the copy changes; variants and replacements stay those of the
        // catalog.
        info.pushInfoParams = timing;
        plan(operation, pushId, info);
    }
}

void planAt(const char* operation, std::string_view pushId, BackendTime time,
            std::int64_t repeatInterval = 0, int repeatTimes = 1) {
    // Turns the moment into a delay, because createNotification adds the delay to the current time
    // again. A moment 2 hours ahead becomes 7,200,000 ms.
    planOnce(operation, pushId, {time.timeSince(BackendTime::Now()), repeatInterval, repeatTimes});
}

void planIfAhead(const char* operation, std::string_view pushId, BackendTime time) {
    // A moment already past is dropped and not delivered late. With 4 days to the end, the
    // reminder for 5 days left is skipped and the one for 1 day left is planned.
    if (time >= BackendTime::Now()) {
        planAt(operation, pushId, time);
    }
}

void planBefore(const char* operation, std::string_view pushId, BackendTime deadline) {
    // The deadline only decides whether to plan. The delivery itself keeps the catalog's own
    // interval, counted from now.
    if (isDueBefore(pushId, deadline)) {
        planOnce(operation, pushId, get(pushId).pushInfoParams);
    }
}

} // namespace

void scheduleNotificationsOnAppLaunch() {
    // Every first delivery is counted from the backend time. Without a valid one, the plans of the
    // earlier start stay as they are.
    if (!BackendTime::isTimeValid()) {
        return;
    }
    for (const std::string_view id :
         {PUSH_ID_PLANNED_REMINDER_1, PUSH_ID_PLANNED_REMINDER_4, PUSH_ID_PLANNED_REMINDER_10,
          PUSH_ID_PLANNED_REMINDER_30, PUSH_ID_PLANNED_REMINDER_0}) {
        createNotification(id, get(id));
    }
    Log::info("[PushNotifications] {}", __func__);
}

void createNotification(std::string_view pushId, const PushInfo& info) {
    // Every plan passes through here, so the feature switch stops all new ones. It cancels nothing
    // that is planned already.
    if (!GameFeatures::pushNotifications()) {
        return;
    }
    OfflinePushInfo push{{std::string(pushId)}};
    // The texts are translated and filled in now, at planning. A name or count that changes later
    // reaches the player only when the reminder is planned again.
    for (const NotificationContent& content : getNotificationContent(info)) {
        push.variants.push_back({content.variantId, content.title, content.text});
    }
    const PushInfoParams& timing = info.pushInfoParams;
    // The moment is reckoned in backend time and converted, since the push service is given a time
    // of the device's clock.
    const BackendTime first = BackendTime::Now() + timing.firstPushInterval;
    PushNotifications::schedulePush(push, {.firstPushTime = first.asDeviceTime(),
                                           .totalPushes = std::max(timing.repeatTimes, 1),
                                           .repeatInterval = timing.repeatInterval});
}

std::vector<NotificationContent> getNotificationContent(const PushInfo& info) {
    std::vector<NotificationContent> contents;
    const Ref<Player> player = Api::Instance().currentPlayer();
    // Without a player or a dialog name the named variants are left out, as their texts would have
    // nothing to put in for the name.
    if (const auto name = player ? player->getDialogName() : std::nullopt) {
        const std::string& petName = player->profile.petName;
        // A copy, so that the name and the pet's name reach the named variants only.
        TextReplacements personal = info.textReplacements;
        personal.set(PLAYER_NAME_KEY, *name);
        personal.set(PET_NAME_KEY, petName.empty() ? "dog" : petName);
        convert(info.namedVariants, personal, contents);
    }
    convert(info.unnamedVariants, info.textReplacements, contents);
    return contents;
}

void cancelNotification(std::string_view pushId) {
    PushNotifications::cancelPush({std::string(pushId)});
}

bool isScheduled(std::string_view pushId) {
    return PushNotifications::isScheduled({std::string(pushId)});
}

void scheduleProgressiveVideoRemindNotification(BackendTime nextRestart) {
    if (isDueBefore(PUSH_ID_PROGRESSIVE_RV_REMIND, nextRestart)) {
        plan(__func__, PUSH_ID_PROGRESSIVE_RV_REMIND, get(PUSH_ID_PROGRESSIVE_RV_REMIND));
    }
}

void scheduleProgressiveVideoMainPrizeNotification(BackendTime nextRestart, int videosLeft) {
    if (isDueBefore(PUSH_ID_PROGRESSIVE_RV_MAIN_PRIZE, nextRestart)) {
        PushInfo info = get(PUSH_ID_PROGRESSIVE_RV_MAIN_PRIZE);
        // Replaces the whole map, so "count" is the only placeholder this text can use.
        // assembleContent parses the number back to choose the plural.
        info.textReplacements = {{"count", std::to_string(videosLeft)}};
        plan(__func__, PUSH_ID_PROGRESSIVE_RV_MAIN_PRIZE, info);
    }
}

void scheduleFullEnergyNotification(const PushInfoParams& params) {
    planOnce(__func__, PUSH_ID_FULL_ENERGY, params);
}

void scheduleFreeRvAvailableNotification(BackendTime time) {
    // Eight hours after the given moment, not at it.
    planAt(__func__, PUSH_ID_FREE_RV, time + hours(8));
}

void scheduleProgressiveVideoRestartNotification(BackendTime restart) {
    planAt(__func__, PUSH_ID_PROGRESSIVE_RV_RESTART, restart + hours(8));
}

void scheduleWeekendTournamentStartNotification(BackendTime start) {
    planAt(__func__, PUSH_ID_WEEKEND_TOURNAMENT_START, start);
}

void scheduleWeekendTournamentRemindNotification(BackendTime start) {
    // Three deliveries in all: 8, 32 and 56 hours after the start.
    planAt(__func__, PUSH_ID_WEEKEND_TOURNAMENT_REMIND, start + hours(8), hours(24), 3);
}

void scheduleWeekendTournamentFinishNotification(BackendTime finish) {
    planAt(__func__, PUSH_ID_WEEKEND_TOURNAMENT_FINISH, finish);
}

void schedulePiggyBankLastSessionNotification(BackendTime end) {
    planBefore(__func__, PUSH_ID_PIGGY_BANK_LAST_SESSION, end);
}

void schedulePiggyBankHours48Notification(BackendTime end) {
    planAt(__func__, PUSH_ID_PIGGY_BANK_HOURS_48, end - hours(48));
}

void schedulePiggyBankHours24Notification(BackendTime end) {
    // Four deliveries in all: 24, 19, 14 and 9 hours before the end.
    planAt(__func__, PUSH_ID_PIGGY_BANK_HOURS_24, end - hours(24), hours(5), 4);
}

void scheduleBattlePassUnclaimedRewardNotification(BackendTime end) {
    planBefore(__func__, PUSH_ID_BATTLE_PASS_UNCLAIMED_REWARD, end);
}

void scheduleBattlePassLastSessionNotification(BackendTime end) {
    planBefore(__func__, PUSH_ID_BATTLE_PASS_LAST_SESSION, end);
}

void scheduleBattlePass10DaysLeftNotification(BackendTime end) {
    // Called with less than 10 days left, this plans nothing.
    planIfAhead(__func__, PUSH_ID_BATTLE_PASS_10_DAYS_LEFT, end - days(10));
}

void scheduleBattlePass5DaysLeftNotification(BackendTime end) {
    planIfAhead(__func__, PUSH_ID_BATTLE_PASS_5_DAYS_LEFT, end - days(5));
}

void scheduleBattlePass1DayLeftNotification(BackendTime end) {
    planIfAhead(__func__, PUSH_ID_BATTLE_PASS_1_DAY_LEFT, end - days(1));
}

void scheduleEnergyLotteryNotification(BackendTime nextLottery) {
    planAt(__func__, PUSH_ID_ENERGY_LOTTERY, nextLottery);
}

void scheduleEnergyLotteryRVReminderNotification(BackendTime time) {
    planAt(__func__, PUSH_ID_ENERGY_LOTTERY_RV_ENCOURAGE, time);
}

void scheduleGiftRushStartNotification(BackendTime start) {
    planAt(__func__, PUSH_ID_GIFT_RUSH_START, start);
}

void scheduleGiftRushRvRemindNotification(BackendTime start) {
    planAt(__func__, PUSH_ID_GIFT_RUSH_RV_REMIND, start + hours(8));
}

void scheduleGiftRush2DaysLeftNotification(BackendTime end) {
    planIfAhead("scheduleGiftRush2DayLeftNotification", PUSH_ID_GIFT_RUSH_2_DAYS_LEFT,
                end - days(2));
}

void scheduleGiftRush1DayLeftNotification(BackendTime end) {
    planIfAhead(__func__, PUSH_ID_GIFT_RUSH_1_DAY_LEFT, end - days(1));
}

void scheduleTrainShipmentsRVReminderNotification(BackendTime time) {
    planAt(__func__, PUSH_ID_TRAIN_SHIPMENTS_RV_ENCOURAGE, time);
}

void scheduleTrainShipmentsTruckReturnedNotification(BackendTime time) {
    planAt(__func__, PUSH_ID_TRAIN_SHIPMENTS_TRACK_RETURNED, time);
}

void scheduleTrainShipmentsSendTruckNotification(BackendTime time) {
    planAt(__func__, PUSH_ID_TRAIN_SHIPMENTS_SEND_TRUCK, time);
}

} // namespace PushNotificationsManager

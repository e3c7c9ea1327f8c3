#pragma once

#include "app/notifications/notifications_info_holder.h"
#include "framework/time/backend_time.h"

/// Plans the reminders that bring the player back. Unless it says otherwise, an operation leaves a
/// reminder alone that is planned already.
namespace PushNotificationsManager {

/// Plans "day0" to "day30" anew, so that they count from this start.
void scheduleNotificationsOnAppLaunch();
/// Replaces the plan of that id.
void createNotification(std::string_view pushId, const PushInfo& info);
/// The named variants first, if the player has a name, then the others.
std::vector<NotificationContent> getNotificationContent(const PushInfo& info);
void cancelNotification(std::string_view pushId);
bool isScheduled(std::string_view pushId);

void scheduleFullEnergyNotification(const PushInfoParams& params);
void scheduleFreeRvAvailableNotification(BackendTime time);

/// These two plan anew at every call, unless the ladder restarts before they would be due.
void scheduleProgressiveVideoRemindNotification(BackendTime nextRestart);
void scheduleProgressiveVideoMainPrizeNotification(BackendTime nextRestart, int videosLeft);
void scheduleProgressiveVideoRestartNotification(BackendTime restart);

void scheduleWeekendTournamentStartNotification(BackendTime start);
void scheduleWeekendTournamentRemindNotification(BackendTime start);
void scheduleWeekendTournamentFinishNotification(BackendTime finish);

void schedulePiggyBankLastSessionNotification(BackendTime end);
void schedulePiggyBankHours48Notification(BackendTime end);
void schedulePiggyBankHours24Notification(BackendTime end);

void scheduleBattlePassUnclaimedRewardNotification(BackendTime end);
void scheduleBattlePassLastSessionNotification(BackendTime end);
void scheduleBattlePass10DaysLeftNotification(BackendTime end);
void scheduleBattlePass5DaysLeftNotification(BackendTime end);
void scheduleBattlePass1DayLeftNotification(BackendTime end);

void scheduleEnergyLotteryNotification(BackendTime nextLottery);
void scheduleEnergyLotteryRVReminderNotification(BackendTime time);

void scheduleGiftRushStartNotification(BackendTime start);
void scheduleGiftRushRvRemindNotification(BackendTime start);
void scheduleGiftRush2DaysLeftNotification(BackendTime end);
void scheduleGiftRush1DayLeftNotification(BackendTime end);

void scheduleTrainShipmentsRVReminderNotification(BackendTime time);
void scheduleTrainShipmentsTruckReturnedNotification(BackendTime time);
void scheduleTrainShipmentsSendTruckNotification(BackendTime time);

} // namespace PushNotificationsManager

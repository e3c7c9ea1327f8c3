/*
 * Gives each reminder a string id and leads from that id to its wordings and timing. The constants
 * are the keys under which the catalog is filled, and `get` finds an entry for every one of them.
 * A new constant therefore needs an entry of its own before it is passed to `get`. Two waiting
 * times stand here as well, so that other code can share them with the catalog.
 */
#pragma once

#include "app/notifications/push_info.h"

#include <string_view>

/// The catalog of the game's reminders.
namespace NotificationsInfoHolder {

// The number in a planned reminder's id is the day on which its timing starts, with 0 for the one
// that comes within hours.
inline constexpr std::string_view PUSH_ID_PLANNED_REMINDER_0 = "day0";
inline constexpr std::string_view PUSH_ID_PLANNED_REMINDER_1 = "day1";
inline constexpr std::string_view PUSH_ID_PLANNED_REMINDER_4 = "day4";
inline constexpr std::string_view PUSH_ID_PLANNED_REMINDER_10 = "day10";
inline constexpr std::string_view PUSH_ID_PLANNED_REMINDER_30 = "day30";
inline constexpr std::string_view PUSH_ID_DAILY_BONUS = "dailyBonus";
inline constexpr std::string_view PUSH_ID_COINS_POPUP_REWARDED = "coinsPopUpRewarded";
inline constexpr std::string_view PUSH_ID_FULL_ENERGY = "fullEnergy";
inline constexpr std::string_view PUSH_ID_HALF_ENERGY = "halfEnergy";
inline constexpr std::string_view PUSH_ID_CHEST = "chest";
inline constexpr std::string_view PUSH_ID_UNCOMPLETED_TASK = "uncompletedTask";
inline constexpr std::string_view PUSH_ID_GENERATOR = "generator";
// The string does not always follow from the constant's name: this one has no "Start" in it.
// Compare ids through the constants and not through strings built from their names.
inline constexpr std::string_view PUSH_ID_WEEKEND_TOURNAMENT_START = "weekendTournament";
inline constexpr std::string_view PUSH_ID_WEEKEND_TOURNAMENT_REMIND = "weekendTournamentRemind";
inline constexpr std::string_view PUSH_ID_WEEKEND_TOURNAMENT_FINISH = "weekendTournamentFinish";
inline constexpr std::string_view PUSH_ID_PROGRESSIVE_RV_REMIND = "progressiveVideoRemind";
// The one reminder whose text holds a number, "{count}", with a form for one video and a form for
// more.
inline constexpr std::string_view PUSH_ID_PROGRESSIVE_RV_MAIN_PRIZE = "progressiveVideoMainPrize";
inline constexpr std::string_view PUSH_ID_PROGRESSIVE_RV_RESTART = "progressiveVideoRestart";
// The texts of the piggy bank reminders call it the Gems Bank.
inline constexpr std::string_view PUSH_ID_PIGGY_BANK_LAST_SESSION = "piggyBankLastSession";
inline constexpr std::string_view PUSH_ID_PIGGY_BANK_HOURS_48 = "piggyBankHours48";
inline constexpr std::string_view PUSH_ID_PIGGY_BANK_HOURS_24 = "piggyBankHours24";
inline constexpr std::string_view PUSH_ID_BATTLE_PASS_UNCLAIMED_REWARD =
    "battlePassUnclaimedReward";
inline constexpr std::string_view PUSH_ID_BATTLE_PASS_LAST_SESSION = "battlePassLastSession";
inline constexpr std::string_view PUSH_ID_BATTLE_PASS_10_DAYS_LEFT = "battlePass10DaysLeft";
inline constexpr std::string_view PUSH_ID_BATTLE_PASS_5_DAYS_LEFT = "battlePass5DaysLeft";
inline constexpr std::string_view PUSH_ID_BATTLE_PASS_1_DAY_LEFT = "battlePass1DayLeft";
inline constexpr std::string_view PUSH_ID_ENERGY_LOTTERY = "energyLottery";
inline constexpr std::string_view PUSH_ID_ENERGY_LOTTERY_RV_ENCOURAGE = "energyLotteryRVEncourage";
inline constexpr std::string_view PUSH_ID_GIFT_RUSH_START = "giftRushStart";
inline constexpr std::string_view PUSH_ID_GIFT_RUSH_RV_REMIND = "giftRushRVRemind";
inline constexpr std::string_view PUSH_ID_GIFT_RUSH_2_DAYS_LEFT = "giftRush2DaysLeft";
inline constexpr std::string_view PUSH_ID_GIFT_RUSH_1_DAY_LEFT = "giftRush1DayLeft";
inline constexpr std::string_view PUSH_ID_FREE_RV = "freeRV";
// The texts of the train shipment reminders speak of trucks.
inline constexpr std::string_view PUSH_ID_TRAIN_SHIPMENTS_RV_ENCOURAGE = "trainShipmentsRV";
inline constexpr std::string_view PUSH_ID_TRAIN_SHIPMENTS_TRACK_RETURNED =
    "trainShipmentsTrackReturned";
inline constexpr std::string_view PUSH_ID_TRAIN_SHIPMENTS_SEND_TRUCK = "trainShipmentsSendTruck";

// In milliseconds, as the catalog's other timings: 90,000,000 / 3,600,000 = 25 hours, so one hour
// more than a day.
inline constexpr std::int64_t DAILY_BONUS_USAGE_INTERVAL = 90'000'000;
// In milliseconds too: 18,000,000 / 3,600,000 = 5 hours.
inline constexpr std::int64_t COINS_POPUP_REWARDED_USAGE_INTERVAL = 18'000'000;

/// Throws for an id that is not in the catalog.
const PushInfo& get(std::string_view pushId);

} // namespace NotificationsInfoHolder

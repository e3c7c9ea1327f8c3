/*
 * Gathers the events' records in one struct that `Player` holds by value and fills while it reads
 * a reply. Each record sits in a section of its own, and its type is only named here, so code that
 * uses an event includes that event's header.
 */
#pragma once

#include "backend/player/section.h"

#include <vector>

class JSONObject;
struct PlayerBattlePass;
struct PlayerDailyBonus;
struct PlayerDailyRewardedVideo;
struct SaleHistory;
struct SaleRestartInfo;
struct PlayerMergeEvents;
struct TournamentMatch;
struct WeekendTournament;
struct PlayerPiggyEvent;
struct PlayerWeekendSale;
struct PlayerGiftRushEvent;
struct CrystalsPayBackEventData;
struct EnergyLotteryStatus;
struct PlayerFreeVideoPrize;
struct PlayerChristmasEvent;
struct PlayerHalloweenEvent;

/// The part of the player record in which each event keeps its state.
struct PlayerOngoingEvents {
    // Both are defined in the .cpp, which spares files that include `Player` the full types of all
    // these events.
    PlayerOngoingEvents();
    ~PlayerOngoingEvents();

    void fromJSON(const JSONObject& json);

    Section<PlayerDailyBonus> dailyBonus;
    Section<PlayerDailyRewardedVideo> dailyRewardedVideo;
    Section<SaleHistory> salesHistory;
    // A list with an entry per sale, whereas `salesHistory` is a single record.
    Section<std::vector<SaleRestartInfo>> activeSales;
    Section<PlayerMergeEvents> mergeEvents;
    Section<PlayerBattlePass> battlePassEvent;
    Section<WeekendTournament> weekendTournament;
    Section<std::vector<TournamentMatch>> tournamentMatches;
    Section<PlayerPiggyEvent> piggyEvent;
    Section<PlayerWeekendSale> weekendSale;
    Section<PlayerGiftRushEvent> giftRushEvent;
    Section<CrystalsPayBackEventData> payBackEventData;
    Section<EnergyLotteryStatus> energyLotteryStatus;
    Section<PlayerFreeVideoPrize> freeVideoPrize;
    // To change it, give it to `changeRecord`, which edits a copy and queues the save; its example
    // does this with `ChristmasEventAction`.
    Section<PlayerChristmasEvent> christmasEvent;
    Section<PlayerHalloweenEvent> halloweenEvent;
    // TODO(events): the records of the timed events.
};

/*
 * Reads the state of the events from the "ongoingEvents" object of the player record, in one chain
 * with a key for each section.
 */
#include "backend/player/player_ongoing_events.h"

#include "core/json/json.h"

PlayerOngoingEvents::PlayerOngoingEvents() = default;
PlayerOngoingEvents::~PlayerOngoingEvents() = default;

void PlayerOngoingEvents::fromJSON(const JSONObject& json) {
    // Three keys differ from their members: "playerPiggyEvent", "playerChristmasEvent" and
    // "playerHalloweenEvent" fill `piggyEvent`, `christmasEvent` and `halloweenEvent`. The other
    // keys equal the member names, so renaming a member must leave its key alone.
    json.read("dailyBonus", dailyBonus)
        .read("dailyRewardedVideo", dailyRewardedVideo)
        .read("salesHistory", salesHistory)
        .read("activeSales", activeSales)
        .read("mergeEvents", mergeEvents)
        .read("battlePassEvent", battlePassEvent)
        .read("weekendTournament", weekendTournament)
        .read("tournamentMatches", tournamentMatches)
        .read("playerPiggyEvent", piggyEvent)
        .read("weekendSale", weekendSale)
        .read("giftRushEvent", giftRushEvent)
        .read("payBackEventData", payBackEventData)
        .read("energyLotteryStatus", energyLotteryStatus)
        .read("freeVideoPrize", freeVideoPrize)
        .read("playerChristmasEvent", christmasEvent)
        .read("playerHalloweenEvent", halloweenEvent);
}

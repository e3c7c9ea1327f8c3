/*
 * Turns the bank's record into JSON and back, and puts a saved record into the player. The two
 * conversions share one set of keys, and the action carries the full record, not a change to it,
 * from its constructor to updatePlayer.
 */
#include "piggy/player_piggy_event.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

// Section's members for this record are instantiated here, where its definitions are included.
template class Section<PlayerPiggyEvent>;

JSONObject PlayerPiggyEvent::toJSON() const {
    return {{"piggyStart", piggyStart},
            {"piggyBuyout", piggyBuyout},
            {"piggyCoins", piggyCoins},
            {"nextFreePrizeId", nextFreePrizeId},
            {"isSpecialOfferBought", isSpecialOfferBought},
            {"isSpecialOfferRewardCollected", isSpecialOfferRewardCollected},
            {"isBuyoutRewardCollected", isBuyoutRewardCollected},
            {"isItemsExpired", isItemsExpired},
            {"savedMergesCount", savedMergesCount},
            {"stage", stage},
            {"ignoredSalesCounter", ignoredSalesCounter}};
}

// A new field needs its key both here and in toJSON; with only one of the two it would not survive
// a save and a load.
void PlayerPiggyEvent::fromJSON(const JSONObject& json) {
    json.read("piggyStart", piggyStart)
        .read("piggyBuyout", piggyBuyout)
        .read("piggyCoins", piggyCoins)
        .read("nextFreePrizeId", nextFreePrizeId)
        .read("isSpecialOfferBought", isSpecialOfferBought)
        .read("isSpecialOfferRewardCollected", isSpecialOfferRewardCollected)
        .read("isBuyoutRewardCollected", isBuyoutRewardCollected)
        .read("isItemsExpired", isItemsExpired)
        .read("savedMergesCount", savedMergesCount)
        .read("stage", stage)
        .read("ignoredSalesCounter", ignoredSalesCounter);
}

// Overwrites the whole record, so an action built from an older copy would put back that copy's
// other fields too.
void UpdatePiggyEventAction::updatePlayer(Player& player) {
    *player.ongoingEvents.piggyEvent = record_;
}

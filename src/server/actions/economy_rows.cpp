/*
 * Applies the actions that move coins, crystals, named balances and energy, and stores the state
 * of events and offers. What a request asks for is held against the stored balance or the server's
 * own lists of prices and prizes, and a mismatch throws a Refusal. Prizes and purchases are paid
 * through grantReward, and energy saves, cheats included, pass through saveEnergyAs. Grants of
 * coins, crystals, tickets and energy that name a source are checked in grants.h's functions
 * instead.
 */
#include "server/actions/action_table.h"
#include "server/actions/benefits.h"
#include "server/actions/energy_bound.h"
#include "server/actions/grants.h"
#include "server/actions/reward_sources.h"
#include "server/settings.h"

#include <algorithm>

namespace server {
namespace {

/// Counted by the server when an invitation is taken; the game may only spend the bonus.
constexpr std::string_view SERVER_COUNTED_BALANCES[] = {"referred.bonus", "invited.count"};

// One body serves both directions: `sign` is +1 to add and -1 to subtract, and the amount itself
// comes unsigned from the request.
Operation changeBalanceBy(int sign) {
    return Operation::inPlace([sign](Action& action) {
        const int amount = requireAmount(action.data, "amount");
        const std::string currency = requireText(action.data, "currency");
        if (sign > 0 && std::ranges::find(SERVER_COUNTED_BALANCES, currency) !=
                            std::end(SERVER_COUNTED_BALANCES)) {
            throw Refusal("only the server counts invitations");
        }
        // A balance that the server spent with the grant that it paid for is spent already.
        if (sign < 0 && spendTakenAhead(action.player, currency, amount)) {
            return;
        }
        // Must follow the check for a balance spent ahead, since that amount has left the balance
        // already and could be refused here. changeBalance stops at 0, so without this test a
        // spend of 50 from a balance of 30 would go through for 30.
        if (sign < 0 && amount > balanceOf(action.player, currency)) {
            throw Refusal("more than the balance");
        }
        // What a payment brings, only a payment grants; a developer's server also takes it as a
        // cheat.
        const auto paid = action.settings.purchaseRules.readArrayString("paidBalances");
        if (sign > 0 && !action.settings.acceptsCheats && std::ranges::count(paid, currency) > 0) {
            throw Refusal("a balance that is only bought");
        }
        // Tickets are earned, and their grant names its source as coins do.
        if (sign > 0 && currency == TICKETS) {
            grantTickets(action);
            // grantTickets reads the same amount and credits it, so going on would pay it twice.
            return;
        }
        changeBalance(action.player, currency, sign * amount);
        if (sign < 0) {
            // Reached only when the spend came off the balance just now; one taken ahead has
            // returned above and is not noted again.
            noteTurnedBalance(action.player, currency, amount);
        }
    });
}

/// A developer's grant of any named balance.
void cheatBalance(Action& action) {
    // Asks for no source and skips the lists of bought and server-counted balances, so its row
    // wraps it in cheat().
    changeBalance(action.player, requireText(action.data, "currency"),
                  requireAmount(action.data, "amount"));
}

// The sender of a save may not have heard yet of what a payment has put into the bought fields.
// Every check comes before the first change.
void saveEnergyAs(Action& action, EnergySave kind) {
    // A copy, as its fields are changed below and the request should stay as it came.
    JSONObject saved = requireObject(action.data, "energyInfo").clone();
    const JSONObject stored = objectAt(action.player, ENERGY_INFO);
    for (const std::string_view key : {"boughtEnergy", "boughtEnergyTime", "boughtExtraEnergy"}) {
        // Removed even when the record has no such field, so a save cannot bring in bought energy
        // of its own. If the game sends a boughtEnergy of 0 while the record holds 50, 50 is kept.
        saved.remove(key);
        if (stored.hasKey(key)) {
            saved.set(key, stored[key]);
        }
    }
    // Has to run before the new energy is stored, because it measures the saved balance against
    // the stored one. It lowers the energy in `saved` itself when that is above the bound.
    boundSavedEnergy(action, saved, kind);
    setAt(action.player, ENERGY_INFO, JSONType(saved));
}

void saveEnergy(Action& action) {
    saveEnergyAs(action, action.data.getBool("grantsNamed") ? EnergySave::NamesGrants
                                                            : EnergySave::FromAnOlderGame);
}

void cheatEnergy(Action& action) {
    // Lifts only the bound on the energy; the bought fields still come from the record.
    saveEnergyAs(action, EnergySave::Cheat);
}

void useBoughtEnergy(Action& action) {
    JSONObject info = objectAt(action.player, ENERGY_INFO);
    // What the game takes over of a purchase's energy, its next save may hold.
    countEnergyGrant(action.player, std::min<std::int64_t>(requireAmount(action.data, "useEnergy"),
                                                           info.getLong("boughtEnergy")));
    // Follows the count above, which is capped by the boughtEnergy still stored: asking for 50 of
    // 30 counts 30. Taking 20 of 30 moves 20 into the count and leaves 10, so the next save's
    // bound, which adds both, stays the same. The amount is widened before the negation because
    // the smallest int has no positive counterpart.
    addAt(info, "boughtEnergy", -std::int64_t{requireInt(action.data, "useEnergy")});
    const std::int64_t timeLeft =
        info.getLong("boughtEnergyTime") - action.data.getLong("useUnlimitedTime");
    // Using more time than is left ends at 0 and leaves no debt for the next purchase.
    info.set("boughtEnergyTime", std::max<std::int64_t>(timeLeft, 0));
    // The extra maximum is taken over whole, so the request names no amount for it.
    info.remove("boughtExtraEnergy");
}

void grantReward(Action& action, const JSONObject& benefit) {
    // The action's id becomes the revision of the boards that receive items, and its time is the
    // earliest start for extra energy.
    grantBenefit(action.player, benefit, action.id);
    scheduleExtraEnergy(action.player, benefit, action.time);
}

/// The prize with each of its amounts times `times`.
JSONObject timesOver(const JSONObject& prize, int times) {
    // The prize belongs to the settings, so multiplying it in place would change it for later
    // spins.
    JSONObject gift = prize.clone();
    for (const std::string_view key : {"crystals", "energy", "coins"}) {
        if (gift.hasKey(key)) {
            gift.set(key, gift.getInt(key) * times);
        }
    }
    for (JSONObject item : gift.get<std::vector<JSONObject>>("mergeItems")) {
        // `item` refers to the entry inside the copy, so the new amount lands in `gift`.
        item.set("a", item.getInt("a") * times);
    }
    return gift;
}

/// A gift is what the wheel of content/server/daily_bonus.json gives, once or several times over.
bool isPrizeOfTheWheel(const Settings& settings, JSONObject gift) {
    // The parameter shares its object with the request, and without the copy the category would
    // vanish from the gift that spinDailyBonus goes on to pay.
    gift = gift.clone();
    gift.remove("category");
    const JSONType asked = withoutBlanks(JSONType(gift));
    if (asked == JSONType(JSONObject())) {
        // An empty gift pays nothing, so the spin then only stores its state.
        return true;
    }
    for (const int times : settings.dailyBonus.readArrayInt("multipliers")) {
        for (const JSONObject& prize : settings.dailyBonus.get<std::vector<JSONObject>>("prizes")) {
            // The gift must match one prize as a whole, under one multiplier. With a single prize
            // of 10 coins and multipliers 1 and 3, gifts of 10 and 30 pass and 20 does not.
            if (withoutBlanks(JSONType(timesOver(prize, times))) == asked) {
                return true;
            }
        }
    }
    return false;
}

void spinDailyBonus(Action& action) {
    const JSONObject gift = requireObject(action.data, "gift");
    if (!isPrizeOfTheWheel(action.settings, gift)) {
        throw Refusal("not a prize of the wheel");
    }
    grantReward(action, gift);
    // replace only builds the operation; the second pair of brackets runs it on this action, so
    // the prize and the wheel's new state come from one request.
    replace("ongoingEvents.dailyBonus", "state")(action);
}

/// {"vipInfo": {...}} keeps the VIP state, and {} removes it.
void saveVipInfo(Action& action) {
    if (!action.data.hasKey("vipInfo")) {
        objectAt(action.player, "coreData").remove("vipInfo");
        return;
    }
    // Copied so that the record does not share its object with the request.
    setAt(action.player, "coreData.vipInfo",
          JSONType(requireObject(action.data, "vipInfo").clone()));
}

/// A tournament pays one of its places' rewards, once. The stored tournament may lag behind, as
/// its newest save travels behind the reward, so the id comes with the reward.
void grantTournamentReward(Action& action) {
    const JSONObject gift = requireObject(action.data, "gift");
    // Only the copy loses its category; the gift is paid below as it came.
    JSONObject asked = gift.clone();
    asked.remove("category");
    const auto rewards = action.settings.weekendTournament.get<std::vector<JSONObject>>("rewards");
    // Blanks are left out on both sides, so a listed reward with 0 coins equals a gift that does
    // not mention coins.
    if (std::ranges::none_of(rewards, [&](const JSONObject& reward) {
            return withoutBlanks(JSONType(reward)) == withoutBlanks(JSONType(asked));
        })) {
        throw Refusal("not a reward of the tournament");
    }
    const std::string id = requireText(action.data, "tournamentId");
    // The list inside the record, so the id added at the end is there when the next request is
    // checked.
    const JSONArray paid = arrayAt(action.player, "ongoingEvents.weekendTournamentsRewarded");
    if (std::ranges::count(JSONArray::readString(paid), id) > 0) {
        throw Refusal("no tournament reward is due");
    }
    grantReward(action, gift);
    addUniqueTo(paid, JSONType(id));
}

/// The price and the contents are those of the server's price list, whatever the game says.
void buyInnerProduct(Action& action) {
    // Only the product's id is read from the request.
    const auto product = findIn(action.settings.priceList.get<JSONArray>("innerProducts"),
                                "productId", JSONType(requireText(action.data, "productId")));
    if (!product) {
        throw Refusal("no such product");
    }
    // A negative price counts as 0, so buying can never add coins or crystals. A product may cost
    // both, and each is taken before the contents are granted.
    spendAt(action.player, COINS, std::max(product->getInt("coinsPrice"), 0));
    spendAt(action.player, CRYSTALS, std::max(product->getInt("crystalsPrice"), 0));
    grantReward(action, product->get<JSONObject>("benefit"));
}

} // namespace

// Rows built from replace, upsert or addUnique keep what the game reports, while those that name a
// function here or in grants.h do checks or sums of their own. merge.energy.grant adds no energy
// to the balance: it raises the count that the next merge.energy.save is measured against. A
// cheats row goes inside cheat(), since its operation asks for no source.
ActionRows economyRows() {
    return {
        {"economics.coins.add-coins", Operation::inPlace(grantCoins)},
        {"economics.coins.use-coins", subtract(COINS, "coins")},
        {"economics.coins.cheats-add-coins", cheat(add(COINS, "coins"))},
        {"economics.crystals.add-crystals", Operation::inPlace(grantCrystals)},
        {"economics.crystals.use-crystals", subtract(CRYSTALS, "crystals")},
        {"economics.crystals.cheats-add-crystals", cheat(add(CRYSTALS, "crystals"))},
        {"economics.balances.add", changeBalanceBy(+1)},
        {"economics.balances.subtract", changeBalanceBy(-1)},
        {"economics.transactions.confirm-transaction",
         addUnique("coreData.confirmedTransactions", "transactionId")},
        {"economics.transactions.buy-inner-product", buyInnerProduct},
        {"economics.daily-bonus.get-reward", spinDailyBonus},
        {"economics.dailyRewardedVideo.view", replace("ongoingEvents.dailyRewardedVideo", "state")},
        {"economics.saleHistory.update", replace("ongoingEvents.salesHistory", "salesHistory")},
        {"economics.active-sales.save", replace("ongoingEvents.activeSales", "activeSales")},
        {"economics.vip.save-info", Operation::inPlace(saveVipInfo)},
        {"merge-events.set-status",
         upsert("ongoingEvents.mergeEvents.currentEvents", "eventId", "status")},
        {"gameEvents.weekend-tournament.update",
         replace("ongoingEvents.weekendTournament", "weekendTournament")},
        {"gameEvents.tournament-match.update",
         upsert("ongoingEvents.tournamentMatches", "matchId", "tournamentMatch")},
        {"economics.weekend-tournament.get-reward", grantTournamentReward},
        {"battle-pass.set-status",
         replace("ongoingEvents.battlePassEvent.activeBattlePass", "status")},
        {"battle-pass.finish-event",
         replace("ongoingEvents.battlePassEvent.finishedEvents", "finishedEvents")},
        {"gameEvents.piggyBank.update",
         replace("ongoingEvents.playerPiggyEvent", "playerPiggyEvent")},
        {"gameEvents.weekend-sale.update", replace("ongoingEvents.weekendSale", "weekendSale")},
        {"game-events.gift-rush-event.update",
         replace("ongoingEvents.giftRushEvent", "playerGiftRushEvent")},
        {"game-events.crystals-payback-event.update",
         replace("ongoingEvents.payBackEventData", "payBackEventData")},
        {"energy-lottery.save",
         replace("ongoingEvents.energyLotteryStatus", "energyLotteryStatus")},
        {"free-video-prize.update", replace("ongoingEvents.freeVideoPrize", "freeVideoPrize")},
        {"gameEvents.christmas.update",
         replace("ongoingEvents.playerChristmasEvent", "playerChristmasEvent")},
        {"gameEvents.halloween.update",
         replace("ongoingEvents.playerHalloweenEvent", "playerHalloweenEvent")},
        {"economics.progressivePrice.update",
         upsert("coreData.playerProgressivePrice.progressivePrices", "progressiveId",
                "progressivePrices")},
        {"merge.energy.save", Operation::inPlace(saveEnergy)},
        {"merge.energy.grant", Operation::inPlace(grantEnergy)},
        {"merge.energy.cheats-save", cheat(Operation::inPlace(cheatEnergy))},
        {"economics.balances.cheats-add", cheat(Operation::inPlace(cheatBalance))},
        {"merge.energy.use-bought", useBoughtEnergy},
        {"merge.experience.save", replace("mergeData.experienceInfo", "experienceInfo")},
        {"merge.experience-lock.save",
         upsert("mergeData.experienceLocks", "groupId", "experienceLock")},
        {"merge.progressiveVideo.save",
         upsert("mergeData.progressiveVideo.progressiveVideos", "videoId", "progressiveData")},
        {"merge.dailyDeals.save", replace("mergeData.dailyDeals", "dailyDeals")},
        {"social.unlock-avatar", addUnique("coreData.unlockedAvatars", "avatarId")},
    };
}

} // namespace server

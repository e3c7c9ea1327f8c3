#pragma once

#include "server/actions/operations.h"

namespace server {

// The checks of the grants whose amounts the game's own code decides: the events', the videos',
// the invitations', the first purchase's bonus, the weekend sale's and the Gems Bank's. Each takes
// the balance's path (`COINS` or `CRYSTALS`) and the amount, and throws a `Refusal` before it
// changes anything.

/// One of the amounts that the events' tables list for the source (`eventRewardTables`), which the
/// game pays from.
void checkListedAmount(Action& action, std::string_view balance, int amount);
/// The same, and no more often than the source's limit there allows: so many grants in each
/// period since the player's record was made, as the game's timers allow at most.
void checkListedAndLimited(Action& action, std::string_view balance, int amount);
/// The remote configuration's reward for a video, each time.
void checkVideoCrystals(Action& action, std::string_view balance, int amount);
/// The energy pop-up's: a refill after a spend of its price (or the lesson's free one, once), or
/// one of the remote configuration's rewards for a video, as often as the videos' series allow.
void checkEnergyPopUp(Action& action, std::string_view balance, int amount);
/// Energy that fills the balance up: no more than the timer's maximum.
void checkEnergyFill(Action& action, std::string_view balance, int amount);
/// The VIP's start fills the energy up, once for each subscription that the server took.
void checkVipFill(Action& action, std::string_view balance, int amount);
/// The season pass's: one of its tables' amounts, or its Gold pass's fill of the energy, once a
/// bought pass is taken. A stage's
/// reward on each track and a milestone's pay once a season, the daily prize once a day of it;
/// the season is one of the server's calendar.
void checkSeasonReward(Action& action, std::string_view balance, int amount);
/// A train order's reward, of the table's amounts, once an order.
void payTrainOrder(Action& action, std::string_view balance, int amount);
/// The reward of the invitation that the server accepted for this player, once.
void payAcceptedInvitation(Action& action, std::string_view balance, int amount);
/// The reward for each friend who joined by the player's link, up to the remote limit, each once.
void payInvitedFriends(Action& action, std::string_view balance, int amount);
/// A bought Gems Bank's crystals, no more than a bank holds. The bank's unit, which its payment
/// brought, goes with it.
void payGemsBank(Action& action, std::string_view balance, int amount);
/// Crystals that a balance which only a payment brings has turned into: the first purchase's
/// bonus and the weekend sale's. The game spends the balance first, and the server notes what it
/// spent for the grant that follows.
void payTurnedBalance(Action& action, std::string_view balance, int amount);

/// A share of the crystals spent since the last payback, in the remote configuration's part. A
/// record from before the server counted them holds the game's count of them once.
void payPayback(Action& action, std::string_view balance, int amount);
/// Counts a spend of crystals, for the payback.
void countSpentCrystals(JSONObject player, std::int64_t amount);

/// For a balance that the game spends: whether the server has taken that much of it already, with
/// the grant that it paid for. If so, the spend is taken as done.
bool spendTakenAhead(JSONObject player, const std::string& currency, std::int64_t amount);
/// Notes what a spend of a balance that turns into crystals is worth, for the grant that follows.
void noteTurnedBalance(JSONObject player, const std::string& currency, std::int64_t amount);

/// A grant that its source pays once: noted in the record, and refused the second time.
void payOnce(Action& action, std::string_view balance, std::string_view id);
/// What a balance is called in the server's tables: "coins", "crystals", "energy" or "tickets".
std::string_view currencyOf(std::string_view balance);

/// The amounts that the remote configuration sets, with the game's own defaults where it sets none
/// (content/remote_defaults.json, which the game reads too).
enum class RemoteAmount {
    AcceptedInvitation,
    InvitedFriend,
    InvitedFriends,
    CrystalsForVideo,
    /// In thousandths, as the configuration sends parts.
    PaybackThousandths,
    VipExtraEnergy,
};
int remoteAmount(const Settings& settings, RemoteAmount amount);

} // namespace server

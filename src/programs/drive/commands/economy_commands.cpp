// The wallet, energy, the player's level and what the player has bought.

#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/energy/energy_actions.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_actions.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/unconfirmed_payments.h"
#include "economy/wallet/wallet_actions.h"
#include "economy/wallet/wallet_managers.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

// Wraps the argument in a new action and queues it with the pending ones. The commands below run
// frames after it, before the script goes on.
template <class Action, class Argument>
void apply(Argument argument) {
    ApiPendingActions::Instance().addAction(makeRef<Action>(std::move(argument)));
}

// Coins and crystals share this: the wallet, the action that adds and the action that uses are
// chosen where the command is declared.
template <class Wallet, class Add, class Use>
void setCurrency(Driver& driver, const Phrase& phrase) {
    // The actions take a difference, not a balance. With 250 held and 100 wanted, `missing` is
    // -150 and 150 are used; with 40 held, 60 are added. An equal balance still queues an addition
    // of 0.
    const int missing = phrase.number(0) - Wallet::Instance().quantity().value();
    missing < 0 ? apply<Use>(-missing) : apply<Add>(missing);
    driver.runFrames();
}

void setEnergy(Driver& driver, const Phrase& phrase) {
    // A copy, so that the player's record is not altered here; the action carries the changed
    // values. It needs a current player with energy info.
    PlayerEnergyInfo info = *LocalApi::Instance().currentPlayer()->energyInfo;
    info.energy = phrase.number(0);
    // The wait for the next refill starts anew with a full interval, since the time held in the
    // record may be near or already past.
    info.nextEnergyTime = BackendTime::BackendNow() + EnergyManager::REFILL_INTERVAL;
    apply<EnergyCheatSaveAction>(info);
    driver.runFrames();
}

// Saves the level with an experience of 0, so a script that wants both has to give the level first
// and the experience after it.
void setLevel(Driver& driver, const Phrase& phrase) {
    apply<ExperienceSaveAction>(PlayerExperience{phrase.number(0), 0});
    driver.runFrames();
}

// Keeps the current level and saves the number as it stands; nothing here turns a large amount
// into further levels.
void setExperience(Driver& driver, const Phrase& phrase) {
    apply<ExperienceSaveAction>(PlayerExperience{LevelManager::currentLevel(), phrase.number(0)});
    driver.runFrames();
}

// Reading this key also does work: the metrics are calculated first, so that the amount returned
// follows from that calculation and not from an earlier one.
int currentEnergy() {
    EnergyManager::Instance().calculateEnergyMetrics();
    return EnergyManager::Instance().energyAmount().value();
}

JSONObject payments() {
    return {{"made", PayerStatistics::getTransactionsCount()},
            {"dollars", PayerStatistics::getTotalCheck()},
            {"unconfirmed", UnconfirmedPayments::Instance().count()}};
}

/// Every named balance that the record has held, with its amount: `balances.christmas_event`.
JSONObject balances() {
    JSONObject all;
    // A reference into the current player's record, so a player has to be there; the amounts are
    // copied out under their ids.
    const PlayerBalances& held = *Api::Instance().currentPlayer()->coreData.balances;
    for (const std::string& id : held.currencies()) {
        all.set(id, held.getBalance(id));
    }
    return all;
}

const Command GIVEN_COINS{"given coins N",
                          setCurrency<CoinsManager, CheatAddCoins, UseCoinsAction>};
const Command GIVEN_CRYSTALS{"given crystals N",
                             setCurrency<CrystalsManager, CheatAddCrystals, UseCrystalsAction>};
const Command GIVEN_ENERGY{"given energy N", setEnergy};
const Command GIVEN_LEVEL{"given level N", setLevel};
const Command GIVEN_EXPERIENCE{"given experience N", setExperience};

const StateKey COINS{"coins", [] { return CoinsManager::Instance().coinsQuantity(); }};
const StateKey CRYSTALS{"crystals", [] { return CrystalsManager::Instance().crystals().value(); }};
const StateKey ENERGY{"energy", currentEnergy};
const StateKey UNLIMITED_ENERGY{"unlimitedEnergy",
                                [] { return EnergyManager::Instance().isUnlimitedEnergy(); }};
const StateKey LEVEL{"level", LevelManager::currentLevel};
const StateKey EXPERIENCE{"experience",
                          [] { return ExperienceManager::Instance().experience().value(); }};
const StateKey SPINS{"spinsToday", [] { return DailyBonusManager::Instance().today().allSpins(); }};
const StateKey PAYMENTS{"payments", payments};
const StateKey BALANCES{"balances", balances};

} // namespace

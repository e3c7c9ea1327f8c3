// The Gems Bank: its crystals, stage, prizes and the bought banks that wait to be paid.

#include "piggy/piggy_event_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

// N is the level to reach, not an amount to add: the call adds the gap between N and the current
// crystals. With 40 in the bank, N = 100 adds 60, and N = 10 passes -30.
void fillBank(Driver& driver, const Phrase& phrase) {
    PiggyEventManager& bank = PiggyEventManager::Instance();
    bank.addPiggyCrystals(phrase.number(0) - PiggyEventManager::eventStatus().piggyCoins);
    driver.runFrames();
}

void startBank(Driver& driver, const Phrase&) {
    PiggyEventManager::Instance().startPiggyEvent();
    driver.runFrames();
}

// Without a manager instance the result is an empty object, so a reader has to allow for missing
// keys. While the event is inactive hoursLeft is 0 and the remaining time is not asked for.
JSONObject piggyBank() {
    if (!PiggyEventManager::hasInstance()) {
        return {};
    }
    const PiggyEventManager& bank = PiggyEventManager::Instance();
    const PlayerPiggyEvent& status = PiggyEventManager::eventStatus();
    return {{"active", bank.isPiggyEventActive()},
            {"crystals", status.piggyCoins},
            {"stage", status.stage},
            {"prizesGiven", status.nextFreePrizeId},
            {"bought", status.piggyBuyout.isTimeSet()},
            {"toPay", PiggyEventManager::piggyPass()},
            {"specialOffer", status.isSpecialOfferBought},
            {"hoursLeft", bank.isPiggyEventActive() ? bank.getHoursRemaining() : 0}};
}

const Command GIVEN_BANK{"given bank crystals N", fillBank};
const Command GIVEN_BANK_STARTED{"given bank started", startBank};
const StateKey PIGGY_BANK{"piggyBank", piggyBank};

} // namespace

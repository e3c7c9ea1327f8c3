// The season pass: its running season, what was taken of it, and the merges that count for it.

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/pending/pending_action.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/json/json.h"
#include "economy/energy/energy_manager.h"
#include "economy/wallet/balances_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "season/battle_pass_manager.h"

namespace {

// Adds to the running total rather than setting it, so N of 5 and then of 3 raise it by 8. Without
// user info nothing is counted and the command still succeeds.
void addMerges(Driver& driver, const Phrase& phrase) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    if (const Ref<AccumulatedUserInfo> info = analytics.userInfo()) {
        info->mergedItems += phrase.number(0);
        // The total was changed in place through the shared reference; this call hands the changed
        // record over for saving.
        analytics.saveUser(PendingActionMode::SaveLater);
    }
    driver.runFrames();
}

// Keeps the order of the player's own record. It needs a current player, so it belongs after the
// log-in.
std::vector<std::string> finishedSeasons() {
    std::vector<std::string> ids;
    for (const BattlePassPastEvent& past :
         Api::Instance().currentPlayer()->ongoingEvents.battlePassEvent->finishedEvents) {
        ids.push_back(past.pastBattlePassId);
    }
    return ids;
}

// One entry for each milestone of the status, in its order, claimed or not, so a script can tell
// an unclaimed stage from a missing one.
std::vector<JSONObject> milestones(const BattlePassStatus& status) {
    std::vector<JSONObject> entries;
    for (const BattlePassMilestone& entry : status.milestones) {
        entries.push_back({{"stage", entry.milestoneStage},
                           {"variant", entry.selectedVariant},
                           {"claimed", entry.claimed}});
    }
    return entries;
}

/// The running season with its stage and what was taken, the Gold pass balance that waits for a
/// season, and the seasons that have finished.
JSONObject describeSeasonPass() {
    BattlePassManager& manager = BattlePassManager::Instance();
    // These four keys are there with or without a running season, which lets a script check a Gold
    // pass bought ahead of one.
    JSONObject state{
        {"active", manager.isBattlePassActive()},
        {"waitingGold",
         BalancesManager::Instance().getBalance(BattlePassManager::BALANCE_ID_BATTLE_PASS).value()},
        {"finished", finishedSeasons()},
        {"maxEnergy", EnergyManager::Instance().maxEnergy().value()}};
    const BattlePassStatus* status = BattlePassManager::activeStatus();
    // A status alone is not enough: the manager must also call the pass active. Otherwise the
    // season's keys are left out, not set to zero, so scripts should look at "active" before
    // "stage" or "points". Past this line the status is not null.
    if (!status || !manager.isBattlePassActive()) {
        return state;
    }
    state.set("id", status->eventId);
    state.set("points", manager.getMergesMadeForEvent());
    state.set("stage", manager.getCurrentStage());
    state.set("ready", manager.readyToTakeRewards().value());
    state.set("gold", status->isRoyalPassBought);
    state.set("freeTaken", status->prizesGot);
    state.set("goldTaken", status->prizesGotGold);
    state.set("grandPrizes", status->grandPrizeTaken);
    state.set("grandPrizeReady", manager.isGrandPrizeReadyToTake());
    state.set("milestones", milestones(*status));
    state.set("opened", status->isFirstTimeOpened);
    return state;
}

const Command GIVEN_MERGES{"given N merges", addMerges};
const StateKey SEASON_PASS{"seasonPass", describeSeasonPass};

} // namespace

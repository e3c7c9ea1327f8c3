// Halloween: its candies, its stages, its gifts and the candy bag.

#include "economy/wallet/balances_manager.h"
#include "events/halloween/halloween_event_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

// Adds to the candies held, unlike `given tickets N`, which sets the balance: `given 5 candies`
// twice asks for 10 more.
void addCandies(Driver& driver, const Phrase& phrase) {
    HalloweenEventManager::Instance().addCandies(phrase.number(0));
    driver.runFrames();
}

JSONObject halloween() {
    // Without a manager the state is an empty object, so Instance() is not called just to describe
    // the event.
    if (!HalloweenEventManager::hasInstance()) {
        return {};
    }
    HalloweenEventManager& event = HalloweenEventManager::Instance();
    const PlayerHalloweenEvent& status = HalloweenEventManager::eventStatus();
    // Most values come straight from the event's status, but `candyBagToGrant` is a balance kept
    // by the balances manager, and `videoToday` is inverted: it is true when the event says that
    // no video can be watched for the reward.
    return {{"active", event.isHalloweenEventActive()},
            {"candies", status.candies},
            {"pending", status.pendingRewards},
            {"obtained", status.obtainedRewards},
            {"initialGift", status.initialRewardObtained},
            {"candyBag", status.candyBagOfferObtained},
            {"candyBagToGrant", BalancesManager::Instance()
                                    .getBalance(HalloweenEventManager::CANDY_BAG_OFFER_PASS)
                                    .value()},
            {"endLogged", status.analyticsSend},
            {"videoToday", !event.canWatchRvForReward()}};
}

const Command GIVEN_CANDIES{"given N candies", addCandies};
const StateKey HALLOWEEN{"halloween", halloween};

} // namespace

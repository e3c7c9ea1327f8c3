// The Christmas event: whether it runs, the lollipops, the purchases and the stages granted.

#include "events/christmas/christmas_event_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

void giveLollipops(Driver& driver, const Phrase& phrase) {
    ChristmasEventManager::Instance().addLollipop(phrase.number(0));
    driver.runFrames();
}

/// Buys the shop's offers in their order, through the event, up to that many in all. Stage rewards
/// that this reaches wait for the pop-up to show and grant them.
void givePurchases(Driver& driver, const Phrase& phrase) {
    ChristmasEventManager& event = ChristmasEventManager::Instance();
    for (const Ref<ChristmasOfferItem>& offer : event.shopOffers()) {
        if (event.numberOfPurchases() >= phrase.number(0)) {
            break;
        }
        std::optional<ChristmasEventReward> reached;
        if (!offer->isPurchased) {
            event.addLollipop(offer->price);
            event.tryToPurchaseChristmasOfferItem(*offer, reached);
        }
    }
    driver.runFrames();
}

JSONObject christmas() {
    if (!ChristmasEventManager::hasInstance()) {
        return {};
    }
    const ChristmasEventManager& event = ChristmasEventManager::Instance();
    const PlayerChristmasEvent& status = ChristmasEventManager::eventStatus();
    return {{"active", event.isEventActive()},
            {"lollipops", ChristmasEventManager::lollipopBalance().value()},
            {"gift", status.initialRewardObtained},
            {"purchased", JSONArray::toArray(status.purchasedItems)},
            {"stages", JSONArray::toArray(status.obtainedRewards)},
            {"finished", event.isFinalRewardObtained()},
            {"ended", status.analyticsSend}};
}

const Command GIVEN_LOLLIPOPS{"given lollipops N", giveLollipops};
const Command GIVEN_PURCHASES{"given christmas purchases N", givePurchases};
const StateKey CHRISTMAS{"christmas", christmas};

} // namespace

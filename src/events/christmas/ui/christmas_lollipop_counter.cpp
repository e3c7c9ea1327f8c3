/*
 * Ties the lollipop balance of the event manager to a counter on the board. Once the first frame
 * finds the event active, the balance subscription drives the label, and a click opens the pop-up
 * route. The static flight looks the counter up in the active scene and hands it to the prize
 * animation as the destination.
 */
#include "events/christmas/ui/christmas_lollipop_counter.h"

#include "app/prizes/prize_flights.h"
#include "app/scenes/game_scene.h"
#include "core/text/numbers_format.h"
#include "economy/rewards/transaction_items.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_event_routes.h"

REGISTER_COMPONENT(ChristmasAutoUpdatePrizeDestination);

void ChristmasAutoUpdatePrizeDestination::flyLollipops(int lollipops, std::optional<Vec2> origin) {
    GameScene* scene = GameScene::activeScene();
    // With no starting point or no active scene the request is dropped without an animation; the
    // balance is not touched here either way.
    if (!origin || !scene) {
        return;
    }
    Ref<IPrizeDestination> counter(
        scene->sceneObject().findInChildren<ChristmasAutoUpdatePrizeDestination>());
    PrizeDestinations::startAnimation(makeRef<LollipopTransactionItem>(lollipops),
                                      {.originPosition = *origin, .customDestination = counter});
}

void ChristmasAutoUpdatePrizeDestination::onFirstFrame() {
    // The check for an instance comes before the first use of it. Leaving here also skips the base
    // class's first frame, the subscription and the click listener, so a hidden counter follows
    // nothing.
    if (!ChristmasEventManager::hasInstance() ||
        !ChristmasEventManager::Instance().isEventActive()) {
        sceneObject().setActive(false);
        return;
    }
    AutoUpdatePrizeDestination::onFirstFrame();
    ChristmasEventManager::lollipopBalance().subscribe(this,
                                                       [this](int count) { updateCount(count); });
    if (GGButton* button = ggButton()) {
        button->signalOnClick().AddListener(this, [] { ChristmasEventRoute::openPopUp({}, true); });
    }
}

int ChristmasAutoUpdatePrizeDestination::getCurrentCount() const {
    return ChristmasEventManager::lollipopBalance().value();
}

void ChristmasAutoUpdatePrizeDestination::updateDisplay(int newCount) {
    lollipopsLabel_->setText(NumbersFormat::formatLongNumber(newCount));
}

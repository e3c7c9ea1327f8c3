/*
 * Shows collected candies flying to the board's counter and keeps that counter in step with the
 * event manager's count. `fly` finds the counter and the panel it slides in on, and starts the
 * flight through that panel; the counter only displays, and never changes, the candies.
 */
#include "events/halloween/ui/candy_flight.h"

#include "app/animations/move_in_out_animation.h"
#include "app/prizes/prize_flights.h"
#include "app/prizes/prize_flying_piece.h"
#include "app/scenes/game_scene.h"
#include "core/text/numbers_format.h"
#include "core/text/translation.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/ui/halloween_event_route.h"

REGISTER_COMPONENT(HalloweenAutoUpdatePrizeDestination);

CandyTransactionItem::CandyTransactionItem(std::int64_t candies)
    : candies_(candies), itemName_(Translation::_("Candies")) {}

Ref<IPrizeFlyingPiece> CandyTransactionItem::getFlyingPiece(SceneObject& parent) const {
    return PrizeFlyingPiece::create(parent, PrizePieceType::Candy);
}

void HalloweenAutoUpdatePrizeDestination::onFirstFrame() {
    AutoUpdatePrizeDestination::onFirstFrame();
    // The base class sets itself up first, then each change of the event's count reaches the label
    // through `updateCount`.
    HalloweenEventManager::Instance().candies().subscribe(
        this, [this](int count) { updateCount(count); });
    if (GGButton* button = ggButton()) {
        button->signalOnClick().AddListener(this,
                                            [] { HalloweenEventRoute::openPopUp([] {}, true); });
    }
}

int HalloweenAutoUpdatePrizeDestination::getCurrentCount() const {
    return HalloweenEventManager::Instance().candies().value();
}

void HalloweenAutoUpdatePrizeDestination::updateDisplay(int newCount) {
    candiesLabel_->setText(NumbersFormat::formatLongNumber(newCount));
}

void HalloweenCandyFlight::fly(int candies, Vec2 origin) {
    const Ref<ITransactionItem> item = makeRef<CandyTransactionItem>(candies);
    GameScene* scene = GameScene::activeScene();
    auto* counter = scene
                        ? scene->sceneObject().findInChildren<HalloweenAutoUpdatePrizeDestination>()
                        : nullptr;
    auto* panel = counter ? counter->sceneObject().findInParents<MoveInOutAnimation>() : nullptr;
    // No scene, no counter or no sliding panel all end here, and the candies then fly to the
    // destination the item itself names.
    if (!panel) {
        PrizeDestinations::startAnimation(item, {.originPosition = origin});
        return;
    }
    const Ref<IPrizeDestination> destination(counter);
    // The flight is started from the panel's callback, not directly, and its result is handed back
    // to the panel. Everything is captured by value, so the callback does not depend on this
    // function's locals.
    panel->startAnimation([item, origin, destination] {
        return PrizeDestinations::startAnimation(
            item, {.originPosition = origin, .customDestination = destination});
    });
}

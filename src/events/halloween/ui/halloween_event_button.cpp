/*
 * Puts the Halloween sticker into a free sale place on the map and shows or hides it by two facts:
 * the event is active, and the candy bag is not yet obtained. The map's start route calls
 * createOrRefresh on a visit; the first frame then connects the click, the countdown and the candy
 * bag signal. A click leads to HalloweenEventRoute, which chooses the pop-up.
 */
#include "events/halloween/ui/halloween_event_button.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/map_scene.h"
#include "core/text/numbers_format.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/ui/halloween_event_route.h"

REGISTER_COMPONENT(HalloweenEventButton);

namespace {

HalloweenEventManager& event() {
    return HalloweenEventManager::Instance();
}

} // namespace

Ref<HalloweenEventButton> HalloweenEventButton::create(SceneObject& parentWidget) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().mergeEventButtons;
    const Ref<HalloweenEventButton> sticker = stickers.getExtensionTemplateObject("HalloweenEvent")
                                                  .create<HalloweenEventButton>(parentWidget);
    if (sticker) {
        sticker->refreshIcon();
    }
    return sticker;
}

void HalloweenEventButton::createOrRefresh(MapScene& map) {
    // A sticker found on the map is refreshed, not doubled, so repeated visits may call this
    // freely. The refresh also hides it once the event has ended.
    if (auto* sticker = map.sceneObject().findInChildren<HalloweenEventButton>()) {
        return sticker->refreshIcon();
    }
    if (map.mergeSceneType() != MergeSceneType::Default || !event().isHalloweenEventActive() ||
        event().isCandyBagOfferObtained()) {
        return;
    }
    // With no free place nothing is made, and the next call tries again.
    if (SceneObject* place = map.nextFreeSalePlace()) {
        create(*place);
    }
}

void HalloweenEventButton::onFirstFrame() {
    button_->signalOnClick().AddListener(this, [this] { onHalloweenButtonClick(); });
    eventTimer_->signalOnTimeUp.AddListener(this, [this] { onEventTimeFinished(); });
    eventTimer_->startTimer(HalloweenEventManager::endEventTime());
    // The bag can be granted while the sticker is on screen, so it hides on the signal without
    // waiting for the next refreshIcon.
    event().onCandyBagOfferObtained.AddListener(this, [this] { hide(); });
    refreshIcon();
    candiesLabel_->setText(NumbersFormat::formatLongNumber(event().candies().value()));
}

void HalloweenEventButton::refreshIcon() {
    if (event().isHalloweenEventActive() && !event().isCandyBagOfferObtained()) {
        show();
    } else {
        hide();
    }
}

void HalloweenEventButton::show() {
    if (eventTimer_->isSet()) {
        setTimer();
    }
    button_->sceneObject().setActive(true);
}

// Switches off the button's object, not the component's own, so show() can bring the same sticker
// back later.
void HalloweenEventButton::hide() {
    button_->sceneObject().setActive(false);
}

void HalloweenEventButton::setTimer() {
    eventTimer_->startTimer(HalloweenEventManager::endEventTime());
}

void HalloweenEventButton::onEventTimeFinished() {
    hide();
}

void HalloweenEventButton::onHalloweenButtonClick() {
    HalloweenEventRoute::openPopUp([] {}, true);
}

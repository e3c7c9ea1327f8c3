/*
 * Puts the event's sticker on the map and keeps it in step with the event. A sticker found under
 * the given object is refreshed; otherwise one is made, but only while the event is active and its
 * final reward is not yet obtained. The same test later decides between showing and hiding, which
 * switch the button's object on and off.
 */
#include "events/christmas/ui/christmas_event_button.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/map_scene.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_event_routes.h"

REGISTER_COMPONENT(ChristmasEventButton);

Ref<ChristmasEventButton> ChristmasEventButton::create(SceneObject& parentWidget) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().mergeEventButtons;
    const Ref<ChristmasEventButton> sticker = stickers.getExtensionTemplateObject("ChristmasEvent")
                                                  .create<ChristmasEventButton>(parentWidget);
    if (sticker) {
        sticker->refreshButton();
    }
    return sticker;
}

void ChristmasEventButton::createOrRefresh(MapScene& map) {
    createOrRefresh(map.sceneObject(), [&map] { return map.nextFreeEventPlace(); });
}

void ChristmasEventButton::createOrRefresh(SceneObject& stickers,
                                           const Callback<SceneObject*()>& nextFreePlace) {
    // A sticker already there is refreshed even when the event is over, which is how it gets
    // hidden. The test below only guards the making of a new one.
    if (auto* sticker = stickers.findInChildren<ChristmasEventButton>()) {
        return sticker->refreshButton();
    }
    if (!isRunningForPlayer()) {
        return;
    }
    if (SceneObject* place = nextFreePlace()) {
        create(*place);
    }
}

bool ChristmasEventButton::isRunningForPlayer() {
    const ChristmasEventManager& event = ChristmasEventManager::Instance();
    return event.isEventActive() && !event.isFinalRewardObtained();
}

void ChristmasEventButton::refreshButton() {
    if (isRunningForPlayer()) {
        show();
    } else {
        hide();
    }
}

void ChristmasEventButton::show() {
    setTimer();
    button_->sceneObject().setActive(true);
}

void ChristmasEventButton::hide() {
    button_->sceneObject().setActive(false);
}

void ChristmasEventButton::setTimer() {
    // Only a timer that already reports itself set is started again here; the unconditional start
    // is in onFirstFrame.
    if (eventTimer_->isSet()) {
        eventTimer_->startTimer(ChristmasEventManager::eventEndTime());
    }
}

void ChristmasEventButton::onButtonClick() {
    // Forced, so a click opens the pop-up without asking canShowPopUp.
    ChristmasEventRoute::openPopUp({}, true);
}

void ChristmasEventButton::onFirstFrame() {
    button_->signalOnClick().AddListener(this, [] { onButtonClick(); });
    if (!isRunningForPlayer()) {
        return hide();
    }
    eventTimer_->startTimer(ChristmasEventManager::eventEndTime());
    // When the time runs out the sticker hides by itself, without waiting for the next refresh.
    eventTimer_->signalOnTimeUp.AddListener(this, [this] { hide(); });
    refreshButton();
}

/*
 * Keeps one map sticker in step with the bank that PiggyEventManager runs. The map asks for it
 * through createOrRefresh, and from then on the sticker's own countdown and the manager's finish
 * signal both lead to onPiggyEventFinished. That picks the next moment to count down to, starting
 * a new bank if one is due, and then shows or hides the button by whether a bank is active.
 */
#include "piggy/ui/piggy_event_sticker.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/map_scene.h"
#include "piggy/piggy_event_manager.h"
#include "piggy/ui/piggy_event_route.h"

REGISTER_COMPONENT(PiggyEventSticker);

Ref<PiggyEventSticker> PiggyEventSticker::create(SceneObject& parentWidget) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().mergeEventButtons;
    const Ref<PiggyEventSticker> sticker = stickers.getExtensionTemplateObject("PiggyBankEvent")
                                               .create<PiggyEventSticker>(parentWidget);
    if (sticker) {
        sticker->refreshPiggyEventIcon();
    }
    return sticker;
}

// A sticker already on the map is refreshed even when no bank runs, so that its button gets
// hidden. With no free place on the map, nothing is made.
void PiggyEventSticker::createOrRefresh(MapScene& map) {
    if (auto* sticker = map.sceneObject().findInChildren<PiggyEventSticker>()) {
        return sticker->refreshPiggyEventIcon();
    }
    if (!PiggyEventManager::Instance().isPiggyEventActive()) {
        return;
    }
    if (SceneObject* place = map.nextFreeEventPlace()) {
        create(*place);
    }
}

void PiggyEventSticker::onFirstFrame() {
    piggyButton_->signalOnClick().AddListener(this, [this] { onPiggyBankClick(); });
    piggyBackwardTimer_->signalOnTimeUp.AddListener(this, [this] { onPiggyEventFinished(); });
    PiggyEventManager::Instance().onPiggyEventFinished.subscribe(
        context_, weakly(this, [this] { onPiggyEventFinished(); }), true);
    refreshPiggyEventIcon();
}

void PiggyEventSticker::refreshPiggyEventIcon() {
    if (PiggyEventManager::Instance().isPiggyEventActive()) {
        show();
    } else {
        hide();
    }
}

void PiggyEventSticker::show() {
    // A countdown that is already set is left alone, so repeated refreshes do not restart it.
    if (!piggyBackwardTimer_->isSet()) {
        setTimer();
    }
    piggyButton_->sceneObject().setActive(true);
}

void PiggyEventSticker::hide() {
    piggyButton_->sceneObject().setActive(false);
}

void PiggyEventSticker::onPiggyEventFinished() {
    // Comes before the refresh because setTimer may start a bank, and the refresh then finds it
    // active and shows the button.
    setTimer();
    refreshPiggyEventIcon();
}

void PiggyEventSticker::setTimer() {
    PiggyEventManager& bank = PiggyEventManager::Instance();
    BackendTime target = BackendTime::Unknown;
    if (bank.isPiggyEventActive()) {
        target = bank.piggyEventEnd();
    } else if (bank.isPiggyEventWaitingMode()) {
        target = bank.getNextPiggyEventStart();
    } else if (bank.canStartPiggyEvent()) {
        bank.startPiggyEvent();
        target = bank.piggyEventEnd();
    }
    // Still unset when no bank runs, none is waited for and none can start.
    if (target.isTimeSet()) {
        piggyBackwardTimer_->startTimer(target);
    } else {
        piggyBackwardTimer_->stopTimer();
    }
}

void PiggyEventSticker::onPiggyBankClick() {
    PiggyEventRoute::startRoute([] {
        // A reward may have become pending while the route was open, so it is looked for again
        // once the route ends.
        if (PiggyEventManager::Instance().hasValidPendingReward()) {
            PiggyEventFinishRoute::startRoute([] {});
        }
    });
}

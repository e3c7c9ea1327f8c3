/*
 * Decides on the map's start whether the payback pop-up opens, and carries the caller's callback
 * until it is done. miniRoute first lets the manager finish or start the event and then picks a
 * forced or an unforced request. The pop-up route checks that request against a history shared by
 * the whole process, opens the pop-up and connects its signals to the manager.
 */
#include "payback/ui/crystals_pay_back_event_routes.h"

#include "app/routes/route.h"
#include "app/scenes/game_scene.h"
#include "core/util/process_wide.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "payback/ui/crystals_pay_back_event_pop_up.h"

namespace {

CrystalsPayBackEventManager& payback() {
    return CrystalsPayBackEventManager::Instance();
}

/// For the whole process.
struct PayBackPopUpHistory {
    bool showedAfterLaunch = false;
    bool popUpShown = false;
};

} // namespace

void CrystalsPayBackEventRoute::miniRoute(GameScene& scene, MiniRouteParams&,
                                          CallbackVoid callback) {
    CrystalsPayBackEventManager& manager = payback();
    if (manager.isEventActive()) {
        // An event that is still running gets an unforced request; one that has just finished
        // opens the pop-up only for a waiting reward.
        if (!manager.tryToFinishEvent()) {
            return CrystalsPayBackEventPopUpRoute::startRoute(scene, std::move(callback), false);
        }
        if (CrystalsPayBackEventManager::needToCollectReward()) {
            return CrystalsPayBackEventPopUpRoute::startRoute(scene, std::move(callback), true);
        }
        return callback();
    }
    // Starting comes first, but a waiting reward takes precedence over showing the new event,
    // since only its request is forced.
    const bool started = manager.tryToStartEvent();
    if (CrystalsPayBackEventManager::needToCollectReward()) {
        return CrystalsPayBackEventPopUpRoute::startRoute(scene, std::move(callback), true);
    }
    if (started) {
        return CrystalsPayBackEventPopUpRoute::startRoute(scene, std::move(callback), false);
    }
    callback();
}

void CrystalsPayBackEventPopUpRoute::startRoute(GameScene& scene, CallbackVoid callback,
                                                bool forced) {
    makeRef<CrystalsPayBackEventPopUpRoute>(scene, std::move(callback), forced)->openPopUp();
    // Set after openPopUp, so the first unforced request still finds false and only runs its
    // callback; the second one opens, the third doesn't.
    processWide<PayBackPopUpHistory>().showedAfterLaunch = true;
}

bool CrystalsPayBackEventPopUpRoute::canShowPopUp() const {
    const PayBackPopUpHistory& history = processWide<PayBackPopUpHistory>();
    return forcedOpenPopUp_ || (history.showedAfterLaunch && !history.popUpShown);
}

void CrystalsPayBackEventPopUpRoute::openPopUp() {
    if (!canShowPopUp() || !scene_) {
        return callCallback();
    }
    // Marked before the pop-up is created, so an unforced request made while it opens doesn't open
    // another.
    processWide<PayBackPopUpHistory>().popUpShown = true;
    CrystalsPayBackEventPopUp::createPopUp(
        {this, [this](CrystalsPayBackEventPopUp& popUp) { onPopUpOpened(popUp); }},
        {this, [this] { callCallback(); }});
}

void CrystalsPayBackEventPopUpRoute::onPopUpOpened(CrystalsPayBackEventPopUp& popUp) {
    const Weak<CrystalsPayBackEventPopUp> shown(&popUp);
    popUp.signalOnHide.AddListener(&popUp, {this, [this] { callCallback(); }});
    popUp.signalOnTimeUp.AddListener(&popUp, [shown] {
        if (shown) {
            shown->changeStateOnCollectReward();
        }
    });
    popUp.onCollectRewardButtonClick.AddListener(&popUp, [] { payback().collectReward(); });
}

void CrystalsPayBackEventPopUpRoute::callCallback() {
    // Hiding and dropping both end here; the callback is taken out before it runs, so a second
    // call finds it empty.
    if (CallbackVoid callback = std::exchange(callback_, {})) {
        callback();
    }
}

/*
 * Takes the player from a weekend sale's start on the map, or from a tap on its sticker, to the
 * store. A start opens the announcement, whose go button leads on to the store; the sticker goes
 * there directly. The endings, including a dropped pop-up or no map to open the store from, meet
 * in callCallback.
 */
#include "weekend_sale/ui/weekend_sale_event_route.h"

#include "app/routes/route.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/map_scene.h"
#include "popups/store/ui/game_store_route.h"
#include "weekend_sale/ui/weekend_sale_pop_ups.h"

void WeekendSaleEventRoute::miniRoute(GameScene&, MiniRouteParams& args, CallbackVoid callback) {
    WeekendSaleEventManager& sale = WeekendSaleEventManager::Instance();
    // tryStartNewWeekendSale is asked last because it starts and saves the sale, not just tests
    // for it. When none starts, the callback runs at once and shownPopupsCount stays as it was.
    if (WeekendSaleEventManager::isFeatureEnabled() && !sale.isEventActive() &&
        sale.tryStartNewWeekendSale()) {
        ++args.shownPopupsCount;
        return startRoute(WeekendSaleRoutePlacement::OnWeekendSaleStart, std::move(callback));
    }
    if (callback) {
        callback();
    }
}

void WeekendSaleEventRoute::startRoute(WeekendSaleRoutePlacement placement, CallbackVoid callback) {
    makeRef<WeekendSaleEventRoute>(std::move(callback))->start(placement);
}

void WeekendSaleEventRoute::start(WeekendSaleRoutePlacement placement) {
    if (placement == WeekendSaleRoutePlacement::OnEventButtonClick) {
        openStorePopUp();
    } else {
        openStartPopUp();
    }
}

void WeekendSaleEventRoute::openStartPopUp() {
    WeekendSaleStartPopUp::createPopUp(
        WeekendSaleEventManager::Instance().getWeekendSaleStyle(),
        {this,
         [this](WeekendSaleStartPopUp& popUp) {
             popUp.signalOnClose.AddListener(&popUp, {this, [this] { callCallback(); }});
             popUp.signalOnGoButtonClick.AddListener(&popUp, {this, [this, &popUp] {
                                                                  popUp.hide();
                                                                  openStorePopUp();
                                                              }});
         }},
        {this, [this] { callCallback(); }});
}

void WeekendSaleEventRoute::openStorePopUp() {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !MapScene::active()) {
        return callCallback();
    }
    scene->gameStoreRoute().startGameStoreRoute({.referer = RefererCategory::WeekendSaleEvent},
                                                WeekendSaleEventManager::Instance().eventInfo(),
                                                {this, [this](bool) { callCallback(); }});
}

void WeekendSaleEventRoute::callCallback() {
    // Emptied before the call, so when more than one ending arrives, such as a closed pop-up and a
    // finished store route, only the first runs the callback.
    if (CallbackVoid callback = std::exchange(lastCallback_, {})) {
        callback();
    }
}

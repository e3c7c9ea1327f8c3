/*
 * Runs the VIP sale's route and decides when to offer it. A scene's opening steps go through
 * VipRoute::start, which asks for a forced pop-up, while moves and finished tasks on the board
 * plan an unforced offer. The route listens to its pop-up for the chosen product and for the
 * close.
 */
#include "sales/ui/vip/vip_routes.h"

#include "app/scenes/game_scene.h"
#include "board/game/merge_game_runner.h"
#include "sales/ui/sales_route.h"
#include "sales/ui/vip/vip_pop_ups.h"
#include "sales/vip/vip_manager.h"
#include "sales/vip/vip_sale.h"
#include "world/task_manager.h"

void VipSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<VipSaleRoute>(force, sale, std::move(callback));
}

void VipSaleRoute::openPopUp() {
    // Captured by the pop-up's callbacks, so the route outlives this call and can still take the
    // choice or the close.
    const Ref<VipSaleRoute> self(this);
    VipSalePopUp::showPopUp(
        sale, vipPopUpLayout, [self] { self->onClose(); },
        [self](VipSalePopUp& popUp) {
            popUp.signalOnBuyClick.AddListener(
                &popUp, [self](const SalePurchaseInfo& purchase) { self->onBuyClick(purchase); });
        });
}

void VipSaleRoute::startInfoRoute() {
    const Ref<ISaleInfo> info = SaleManager::Instance().getSaleInfoById(VipSaleInfo::SALE_ID);
    if (!info) {
        return;
    }
    // This Sale is built on the spot and not started in the manager, so it has no end; showPopUp
    // accepts the empty callbacks.
    VipSalePopUp::showPopUp(Sale{info, BackendTime::Unknown}, VipPopUpLayout::Info, {}, {});
}

void VipSaleRoute::startSubscriptionsInfoRoute() {
    if (GameScene* scene = GameScene::activeScene()) {
        VipSubscriptionInfoPopUp::createPopUp(*scene);
    }
}

void VipSaleRoute::registerOnLevelScene(GameScene& scene, MergeGameRunner& runner) {
    const CallbackVoid offer = weakly(&scene, [&scene] {
        scene.planInGameRoute(
            [] { SalesRoute::tryToStartConcreteSale(SaleType::VipSale, false, [] {}); });
    });
    runner.signalDisplayInGameRoutes.subscribe(&scene, offer, SKIP_INITIAL);
    TaskManager::Instance().onTaskFinished.subscribe(
        &scene, [offer](const Ref<ITask>&) { offer(); }, SKIP_INITIAL);
}

void VipRoute::start(CallbackVoid callback) {
    // Offers only when VIP isn't active and its sale isn't already running; otherwise the callback
    // runs at once and the scene's routes go on.
    if (!VipManager::Instance().isVipActive().value() &&
        !SaleManager::Instance().isSaleActive(VipSaleInfo::SALE_ID)) {
        SalesRoute::tryToStartConcreteSale(SaleType::VipSale, true, std::move(callback));
        return;
    }
    callback();
}

void VipRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    start(std::move(callback));
}

void VipRoute::inGameRoute(GameScene&, CallbackVoid callback) {
    start(std::move(callback));
}

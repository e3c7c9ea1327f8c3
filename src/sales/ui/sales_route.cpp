/*
 * Brings sales onto the active scene in two ways: one walks the sales that already run, the other
 * starts a single sale and shows it. Both place the sale's icon on a scene that implements
 * ISaleScene. Exits that show nothing still run the callback when one is given, because the caller
 * may be waiting for it to go on.
 */
#include "sales/ui/sales_route.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/map_scene.h"

namespace {

ISaleScene* activeSaleScene() {
    return dynamic_cast<ISaleScene*>(GameScene::activeScene());
}

// Handles one sale and passes itself on as the callback for the next. If canShowPopup() turns
// false after the first of three sales, sale 0 starts its route, sales 1 and 2 get just their
// icons, and `callback` runs once at the end. The weak scene is checked again at each step, as it
// may close while a pop-up is up.
void launchSaleRoute(Weak<GameScene> scene, Ref<MiniRouteParams> args, std::vector<Sale> sales,
                     size_t index, CallbackVoid callback) {
    auto* saleScene = dynamic_cast<ISaleScene*>(scene.get());
    if (!saleScene || index >= sales.size() || !sales[index].info) {
        callback();
        return;
    }
    const Sale& sale = sales[index];
    const bool isLast = index + 1 == sales.size();
    const CallbackVoid next =
        isLast ? callback
               : CallbackVoid([=] { launchSaleRoute(scene, args, sales, index + 1, callback); });
    if (args->canShowPopup()) {
        // Counted before the route starts, since the route may call `next` at once and the next
        // sale must see the new count.
        ++args->shownPopupsCount;
        sale.startSaleRoute(false, next);
        // `saleScene` is a plain pointer into the scene, so it holds only while `scene` does.
        if (scene) {
            saleScene->instantiateSaleIcon(sale);
        }
    } else {
        saleScene->instantiateSaleIcon(sale);
        next();
    }
}

void startAndPlace(const std::optional<Sale>& sale, bool forceShowPopup, CallbackVoid callback) {
    ISaleScene* scene = activeSaleScene();
    if (!scene || !sale) {
        if (callback) {
            callback();
        }
        return;
    }
    sale->startSaleRoute(forceShowPopup, callback ? callback : CallbackVoid([] {}));
    scene->instantiateSaleIcon(*sale);
}

} // namespace

void SalesRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    if (!dynamic_cast<MapScene*>(&scene) || !dynamic_cast<ISaleScene*>(&scene)) {
        callback();
        return;
    }
    std::vector<Sale> sales = SaleManager::Instance().getActiveSales();
    if (sales.empty()) {
        callback();
        return;
    }
    launchSaleRoute(&scene, Ref<MiniRouteParams>(&args), std::move(sales), 0, std::move(callback));
}

void SalesRoute::planOnScene(GameScene& scene) {
    scene.planInGameRoute(weakly(&scene, [&scene] {
        const auto args = makeRef<MiniRouteParams>();
        miniRoute(scene, *args, [args] {});
    }));
}

void SalesRoute::tryToStartConcreteSale(SaleType type, bool forceShowPopup, CallbackVoid callback) {
    // Checked before the manager is asked, so that no sale is started where it can't be shown.
    if (!activeSaleScene()) {
        if (callback) {
            callback();
        }
        return;
    }
    startAndPlace(SaleManager::Instance().tryToStartSaleByType(type), forceShowPopup,
                  std::move(callback));
}

Task<void> SalesRoute::tryToStartConcreteSaleAsync(SaleType type, bool forceShowPopup) {
    return whenCalled([type, forceShowPopup](CallbackVoid done) {
        tryToStartConcreteSale(type, forceShowPopup, done);
    });
}

void SalesRoute::startConcreteSale(std::string_view saleId, bool forceShowPopup,
                                   bool ignoreSalesConditions, CallbackVoid callback) {
    if (!activeSaleScene()) {
        if (callback) {
            callback();
        }
        return;
    }
    startAndPlace(SaleManager::Instance().forceStartSale(saleId, ignoreSalesConditions),
                  forceShowPopup, std::move(callback));
}

bool SalesRoute::canStartSale(std::string_view saleId) {
    const Ref<ISaleInfo> info = SaleManager::Instance().getSaleInfoById(saleId);
    return info && info->canStart();
}

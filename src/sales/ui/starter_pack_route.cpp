/*
 * Ties the starter pack to the sale routes: the sale's info starts the route, and the route opens
 * the pop-up and takes back its close and its purchase result. On the board, signals plan an offer
 * as an in-game route.
 */
#include "sales/ui/starter_pack_route.h"

#include "app/scenes/game_scene.h"
#include "board/game/merge_game_runner.h"
#include "economy/experience/experience_manager.h"
#include "sales/starter_pack_sales.h"
#include "sales/ui/sale_pop_ups.h"
#include "sales/ui/sales_route.h"

void StarterPackSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<StarterPackRoute>(force, sale, std::move(callback));
}

void StarterPackRoute::openPopUp() {
    // Both callbacks share this Ref, so the route lives as long as the pop-up can still answer.
    const Ref<StarterPackRoute> self(this);
    StarterPackPopUp::showPopUp(
        sale, [self] { self->onClose(); }, [self](bool success) { self->onPurchaseEnd(success); });
}

void StarterPackRoute::registerOnLevelScene(GameScene& scene, MergeGameRunner& runner) {
    const auto offer = weakly(&scene, [&scene] {
        scene.planInGameRoute(
            [] { SalesRoute::tryToStartConcreteSale(SaleType::NewStarterPack, false, [] {}); });
    });
    runner.signalDisplayInGameRoutes.subscribe(&scene, offer, true);
    ExperienceManager::Instance().currentLevel().subscribe(&scene, offer, true);
}

/*
 * Starts the routes of several offers and supplies the parts that some of them need beyond the
 * shared route code. Each `startSaleRoute` here hands its sale to `SaleRouteBase::startRoute` with
 * the matching route type. The special merge pack begins on the board instead: a merge stores the
 * item, and a planned step later moves it to the sale info and starts the sale.
 */
#include "sales/ui/offer_routes.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "framework/util/later.h"
#include "platform/render/sprite.h"
#include "sales/incremental_offer_sales.h"
#include "sales/item_pack_sales.h"
#include "sales/other_offer_sales.h"
#include "sales/ui/sales_route.h"

REGISTER_COMPONENT(MilestoneSaleIcon);

void GeneratorsPackSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<GeneratorsPackSaleRoute>(force, sale, std::move(callback));
}

void InventorySlotsSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<InventorySlotsSaleRoute>(force, sale, std::move(callback));
}

void MilestoneSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<MilestoneSaleRoute>(force, sale, std::move(callback));
}

void IndependenceDaySaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<IndependenceDaySaleRoute>(force, sale, std::move(callback));
}

void SpecialMergePackSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<SpecialMergePackSaleRoute>(force, sale, std::move(callback));
}

void ChristmasCurrencySaleInfo::startSaleRoute(bool force, const Sale& sale,
                                               CallbackVoid callback) {
    SaleRouteBase::startRoute<ChristmasCurrencyOfferRoute>(force, sale, std::move(callback));
    // Runs on every start, even when the route calls back without opening its pop-up.
    canShow = false;
}

// The special merge pack.

std::string SpecialMergePackSaleRoute::offerItemId;

void SpecialMergePackSaleRoute::registerOnLevelScene(GameScene& scene, MergeGameRunner& runner) {
    // The id is static and outlives a scene, so an item whose step never ran is forgotten here.
    offerItemId.clear();
    runner.mergeMechanics().signalOnMerge.subscribe(
        &scene, weakly(&scene, [&scene](const MergeCell& cell) { onItemMerged(scene, cell); }),
        true);
}

void SpecialMergePackSaleRoute::onItemMerged(GameScene& scene, const MergeCell& cell) {
    const MergeItem* item = cell.item();
    // A cell without an item leaves the id of an earlier merge waiting.
    if (!item) {
        return;
    }
    // A later merge before the step runs takes the place of this one.
    offerItemId = item->serializeId();
    // Once the move has ended, so that the board counts the merged item. The sale sees the item
    // only in its own step, so that no other refresh of the sales starts it without its pop-up.
    Later::run(weakly(&scene, [&scene] {
        scene.planInGameRoute([] {
            // Each merge plans a step of its own. After merges of A and then B, the first step
            // offers B and empties the id, and the second stops here.
            if (offerItemId.empty()) {
                return;
            }
            // Emptied before the sale starts, so a merge during the start is kept for its own
            // step. The pending id is set just for this call, so the sale has to read it before
            // the call returns.
            SpecialMergePackSaleInfo::pendingOfferItemId = std::exchange(offerItemId, {});
            SalesRoute::startConcreteSale(SpecialMergePackSaleInfo::SALE_ID, false, false, [] {});
            SpecialMergePackSaleInfo::pendingOfferItemId.clear();
        });
    }));
}

// The Christmas goody bag.

void ChristmasCurrencyOfferRoute::openPopUp() {
    // The listeners hold this reference, which keeps the route alive while the pop-up is open.
    const Ref<ChristmasCurrencyOfferRoute> self(this);
    ChristmasCurrencyOfferPopUp::showPopUp(
        sale,
        [self](ChristmasCurrencyOfferPopUp& popUp) {
            popUp.signalOnClose.AddListener(&popUp, [self] { self->onClose(); });
            popUp.signalOnBuyClick.AddListener(
                &popUp, [self](const SalePurchaseInfo& purchase) { self->onBuyClick(purchase); });
        },
        [self] { self->onClose(); });
}

// The milestone sale's button.

void MilestoneSaleIcon::init(const Sale& sale) {
    SaleIcon::init(sale);
    // A sale without info ends up here too, and the cast of a null pointer gives null. Without a
    // picture the sprite stays as laid out.
    if (const auto* milestone = dynamic_cast<const MilestoneSaleInfo*>(sale.info.get())) {
        if (const Ref<Sprite> picture = GlobalIconStorage::Instance().milestoneIcons.getIcon(
                milestone->getSpriteId(MilestoneSpriteType::Icon))) {
            spriteWidget_->setSprite(picture);
        }
    }
}

/*
 * Starts the energy sale, the recharge offer and the offer to turn off ads. The first two run as
 * routes that open a pop-up and hear back from it through onClose and either onBuyClick or
 * onPurchaseEnd; the third has no route object and opens its pop-up directly.
 */
#include "sales/ui/energy_sale_routes.h"

#include "board_scene/merge_level_scene.h"
#include "popups/store/ui/turn_off_ads_route.h"
#include "sales/disable_ads_sale.h"
#include "sales/energy_sales.h"
#include "sales/ui/sale_pop_ups.h"

void FlashEnergySaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<EnergySaleRoute>(force, sale, std::move(callback));
}

void RechargeOfferInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<RechargePopUpRoute>(force, sale, std::move(callback));
}

void DisableAdsSaleInfo::startSaleRoute(bool force, const Sale&, CallbackVoid callback) {
    // Shown only on demand. An unforced start calls back at once, so whoever waits for the route
    // can go on.
    if (force) {
        TurnOffAdsRoute::showPopUp(std::move(callback));
    } else {
        callback();
    }
}

void EnergySaleRoute::openPopUp() {
    // The callbacks copy this reference, which keeps the route alive for as long as the pop-up may
    // still call it.
    const Ref<EnergySaleRoute> self(this);
    EnergySalePopUp::showPopUp(
        sale,
        [self](EnergySalePopUp& popUp) {
            popUp.signalOnClose.AddListener(&popUp, [self] { self->onClose(); });
            popUp.signalOnBuyClick.AddListener(
                &popUp, [self](const SalePurchaseInfo& purchase) { self->onBuyClick(purchase); });
        },
        [self] { self->onClose(); });
}

void RechargePopUpRoute::openPopUp() {
    const Ref<RechargePopUpRoute> self(this);
    // This pop-up reports the result of a purchase, while the energy one reports only the choice
    // and leaves the buying to the route.
    RechargeOfferPopup::showPopUp(
        sale, [self] { self->onClose(); }, [self](bool success) { self->onPurchaseEnd(success); });
}

void RechargePopUpRoute::onPurchaseEnd(bool success) {
    SaleRouteBase::onPurchaseEnd(success);
    // The cast gives null in any scene other than the board, and then nothing is recharged here.
    if (auto* board = dynamic_cast<MergeLevelScene*>(GameScene::activeScene()); success && board) {
        board->tryToRechargeGenerators();
    }
}

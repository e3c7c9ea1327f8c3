/*
 * Offers the ad removal in a pop-up and runs the purchase from its buy button. The route waits
 * until the pop-up reports that it has hidden, then refreshes the ads state. A purchase that fails
 * leaves the pop-up open for another try.
 */
#include "popups/store/ui/turn_off_ads_route.h"

#include "economy/monetization/monetization_manager.h"
#include "economy/payments/product_id.h"
#include "popups/store/ui/payment_route.h"
#include "popups/store/ui/remove_ads.h"

namespace {

Task<void> buyTurnOffAds(Ref<TurnOffAdsPopUp> popUp) {
    const PaymentRoute::Params params(ProductId::RemoveAdsBundleOffer,
                                      {RefererCategory::DisableAds}, {});
    // The pop-up may be gone by the time the purchase ends, so it is checked after the wait and
    // before it is touched.
    if (co_await popUp->parentScene()->paymentRoute().buy(params) && popUp.isAlive()) {
        popUp->purchaseSuccess();
    }
}

} // namespace

bool TurnOffAdsRoute::canDisableAds() {
    return MonetizationManager::Instance().canDisableAds();
}

void TurnOffAdsRoute::showPopUp(CallbackVoid callback) {
    const auto onOpened = [callback](TurnOffAdsPopUp& popUp) {
        popUp.signalOnHide.AddListener(&popUp, callback);
        popUp.init(ProductId::RemoveAdsBundleOffer,
                   weakly(&popUp, [&popUp] { buyTurnOffAds(&popUp); }));
    };
    PopUp::openPopUp<TurnOffAdsPopUp>(*GameScene::activeScene(), "TurnOffAdsPopUp", onOpened,
                                      callback);
}

Task<void> TurnOffAdsRoute::startRoute() {
    if (canDisableAds()) {
        co_await whenCalled(showPopUp);
    }
    // Runs also when nothing was offered.
    MonetizationManager::Instance().refreshDisableAds();
}

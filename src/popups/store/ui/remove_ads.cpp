#include "popups/store/ui/remove_ads.h"

#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"

REGISTER_COMPONENT(RemoveAds);
REGISTER_COMPONENT(TurnOffAdsPopUp);

void RemoveAds::init(const PaymentProductId& productId, CallbackVoid onBuyClick) {
    if (const auto price = ProductId::priceById(productId)) {
        buyButton_->setButtonText(price->ToString());
    }
    buyButton_->signalOnClick().AddListener(this, std::move(onBuyClick));
    if (const auto benefit = PricelistManager::Instance().getPurchaseBenefit(productId)) {
        // TODO(weekend sale): its bonus sticker.
        rewards_->init(*benefit);
    }
}

void TurnOffAdsPopUp::init(const PaymentProductId& productId, CallbackVoid onBuyClick) {
    offer_->init(productId, std::move(onBuyClick));
    // TODO(sales): when it closes, plan the sales' route on the scene.
}

void TurnOffAdsPopUp::purchaseSuccess() {
    offer_->buyButton().sceneObject().setActive(false);
    hideInitiated();
}

/*
 * Fills an offer with its price and contents, and places the same offer in a pop-up. Price and
 * benefit are looked up separately by product id, and where one is missing, its part of the offer
 * stays as it was. When the pop-up closes, the planned sales get its scene.
 */
#include "popups/store/ui/remove_ads.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/planned_sales.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "framework/patterns/provided.h"

REGISTER_COMPONENT(RemoveAds);
REGISTER_COMPONENT(TurnOffAdsPopUp);

void RemoveAds::init(const PaymentProductId& productId, CallbackVoid onBuyClick) {
    if (const auto price = ProductId::priceById(productId)) {
        buyButton_->setButtonText(price->ToString());
    }
    buyButton_->signalOnClick().AddListener(this, std::move(onBuyClick));
    if (const auto benefit = PricelistManager::Instance().getPurchaseBenefit(productId)) {
        if (weekendSaleBonus_) {
            weekendSaleBonus_->init(*benefit);
        }
        rewards_->init(*benefit);
    }
}

void TurnOffAdsPopUp::init(const PaymentProductId& productId, CallbackVoid onBuyClick) {
    offer_->init(productId, std::move(onBuyClick));
    signalOnClose.AddListener(this, [this] {
        if (GameScene* scene = parentScene()) {
            Provided<IPlannedSales>::get().planOnScene(*scene);
        }
    });
}

void TurnOffAdsPopUp::purchaseSuccess() {
    // The buy button goes first, so the offer cannot be tapped again while the pop-up hides.
    offer_->buyButton().sceneObject().setActive(false);
    hideInitiated();
}

/*
 * Shows one booster offer in the store and sells it for crystals. The click handler checks the
 * balance, buys, then refreshes the price and asks the store host for the animation. purchase_
 * carries the state between clicks, since the price in it is both what is shown and what the next
 * click is checked against.
 */
#include "popups/store/ui/booster_store_offer.h"

#include "app/scenes/game_scene.h"
#include "economy/boosters/progressive_prices_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "popups/store/ui/booster_routes.h"

#include <fmt/core.h>

REGISTER_COMPONENT(BoosterStoreOffer);

void BoosterStoreOffer::initBoosterOffer(IStoreHost& store, const BoosterStorePurchase& purchase) {
    store_ = &store;
    purchase_ = purchase;
    quantityLabel_->setText(fmt::format("x{0}", purchase.mergeItemBenefit.amount));
    boosterIcon_->setSprite(BoosterManager::getSpriteByBooster(purchase.booster));
    buyButton_->setCoinsQuantity(purchase.progressiveCrystalPrice);
    buyButton_->signalOnClick().AddListener(this, [this] { onBuyButtonClick(); });
    infoButton_->signalOnClick().AddListener(this, [this] {
        OpenBoosterInfoRoute::startRoute(*GameScene::activeScene(), purchase_.booster);
    });
}

void BoosterStoreOffer::onBuyButtonClick() {
    if (!CrystalsManager::Instance().isEnoughCrystals(purchase_.progressiveCrystalPrice)) {
        return store_->onNotEnoughCrystals();
    }
    BoosterManager::Instance().buyBoosterItems(RefererCategory::GameStoreBoosters, purchase_,
                                               store_->currentEvent());
    // Recomputed after the purchase, and from the unchanged base price crystalsPrice, so increases
    // are not applied on top of an already raised price.
    purchase_.progressiveCrystalPrice = ProgressivePricesManager::Instance().getProgressivePrice(
        BoosterManager::getBoosterProgressivePriceId(purchase_.booster), purchase_.crystalsPrice);
    buyButton_->setCoinsQuantity(purchase_.progressiveCrystalPrice);
    store_->showFlyAnimation(*boosterIcon_, purchase_.mergeItemBenefit);
}

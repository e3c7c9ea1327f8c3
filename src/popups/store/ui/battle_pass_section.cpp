/*
 * Fills the season pass section from one offer: price, countdown, buttons and sale bonus, with
 * empty callbacks simply left unconnected.
 */
#include "popups/store/ui/battle_pass_section.h"

#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"

REGISTER_COMPONENT(BattlePassSection);

void BattlePassSection::init(const IStoreSeasonPass::GoldPassOffer& offer, CallbackVoid onBuy,
                             CallbackVoid onInfo, CallbackVoid onTimeUp) {
    if (const auto price = ProductId::priceById(offer.product)) {
        buyButton_->setButtonText(price->ToString());
    }
    timer_->startTimer(offer.seasonEnd);
    if (onTimeUp) {
        timer_->signalOnTimeUp.AddListener(this, std::move(onTimeUp));
    }
    if (onBuy) {
        buyButton_->signalOnClick().AddListener(this, std::move(onBuy));
    }
    if (onInfo) {
        infoButton_->signalOnClick().AddListener(this, std::move(onInfo));
    }
    const auto benefit = PricelistManager::Instance().getPurchaseBenefit(offer.product);
    // The bonus widget may be missing from the layout. When present it stays up only if the
    // product has a purchase benefit and the widget's own init accepts it.
    if (weekendSaleBonus_ && !(benefit && weekendSaleBonus_->init(*benefit))) {
        weekendSaleBonus_->setActive(false);
    }
}

#include "popups/store/ui/battle_pass_section.h"

#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "season/battle_pass_manager.h"

REGISTER_COMPONENT(BattlePassSection);

void BattlePassSection::init(const BattlePassSeason& season, CallbackVoid onBuy,
                             CallbackVoid onInfo, CallbackVoid onTimeUp) {
    if (const auto price = ProductId::priceById(season.paymentProduct())) {
        buyButton_->setButtonText(price->ToString());
    }
    timer_->startTimer(BattlePassManager::Instance().getEnd());
    if (onTimeUp) {
        timer_->signalOnTimeUp.AddListener(this, std::move(onTimeUp));
    }
    if (onBuy) {
        buyButton_->signalOnClick().AddListener(this, std::move(onBuy));
    }
    if (onInfo) {
        infoButton_->signalOnClick().AddListener(this, std::move(onInfo));
    }
    const auto benefit = PricelistManager::Instance().getPurchaseBenefit(season.paymentProduct());
    if (weekendSaleBonus_ && !(benefit && weekendSaleBonus_->init(*benefit))) {
        weekendSaleBonus_->setActive(false);
    }
}

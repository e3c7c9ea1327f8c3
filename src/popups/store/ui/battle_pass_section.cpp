#include "popups/store/ui/battle_pass_section.h"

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
    // TODO(weekend sale): its bonus sticker, with the price list's benefit of the product.
}

/*
 * Fills and runs the pop-up that offers the bank again with more crystals. Opening it reads the
 * amount and the multiplier from the bank manager and the price from the product. A click on the
 * button only raises a signal, so the payment is left to the listener.
 */
#include "piggy/ui/piggy_bank_special_offer_pop_up.h"

#include "core/text/numbers_format.h"
#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "piggy/piggy_event_manager.h"
#include "platform/base/arithmetic.h"

#include <fmt/core.h>

REGISTER_COMPONENT(PiggyBankSpecialOfferPopUp);

namespace {

constexpr float PERCENT = 100;

} // namespace

void PiggyBankSpecialOfferPopUp::createPopUp(PaymentProductId productId,
                                             Callback<void(PiggyBankSpecialOfferPopUp&)> callback,
                                             CallbackVoid onDropped) {
    openInActiveScene<PiggyBankSpecialOfferPopUp>(
        SCENE_NAME,
        [productId, callback](PiggyBankSpecialOfferPopUp& popUp) {
            // Filled before the caller gets it, so the callback sees a pop-up whose texts are set.
            popUp.init(productId);
            callback(popUp);
        },
        std::move(onDropped));
}

void PiggyBankSpecialOfferPopUp::init(const PaymentProductId& productId) {
    const PiggyEventManager& bank = PiggyEventManager::Instance();
    setTitle(Translation::_("Gems Bank"));
    setPiggyCrystals(bank.getCrystalsAmountForSpecialOffer());
    setPurchasePrice(productId);
    // The sticker says how many more crystals than the bank held the offer gives.
    setDiscount(Math::roundToInt((PiggyEventManager::PIGGY_SPECIAL_OFFER_CRYSTALS_MULTIPLIER - 1) *
                                 PERCENT));
    buyButton_->signalOnClick().AddListener(this, [this] { onBuyButtonClick(); });
}

void PiggyBankSpecialOfferPopUp::setPiggyCrystals(int crystals) {
    crystalsAmountLabel_->setText(NumbersFormat::formatLongNumber(crystals));
}

void PiggyBankSpecialOfferPopUp::setPurchasePrice(const PaymentProductId& productId) {
    // With no price for the product, the button keeps the text it already had.
    if (const std::optional<InAppPrice> price = ProductId::priceById(productId)) {
        buyButton_->setButtonText(price->ToString());
    }
}

void PiggyBankSpecialOfferPopUp::setDiscount(int percent) {
    discountLabel_->setText(fmt::format("{}%", percent));
}

void PiggyBankSpecialOfferPopUp::onBuyButtonClick() {
    // Clicks that come while the pop-up is closing are dropped, so they start no purchase.
    if (!hideStarted()) {
        signalBuySpecialOfferPiggyBankClick.Invoke();
    }
}

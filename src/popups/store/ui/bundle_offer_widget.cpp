#include "popups/store/ui/bundle_offer_widget.h"

#include "core/text/translation.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "popups/store/ui/transaction_benefit_info_pop_up.h"

REGISTER_COMPONENT(BundleOfferWidget);

void BundleOfferWidget::initBundle(const ShopBundleOffer& bundle) {
    constexpr std::size_t MAX_PRIZES = 6;
    TransactionItems prizes =
        TransactionBenefitProcessor::Instance().getTransactionItems(bundle.gift);
    prizes.resize(std::min(prizes.size(), MAX_PRIZES));
    prizes_->init(prizes);
    // TODO(weekend sale): its bonus sticker takes the place of this one.
    sticker_->init(bundle.offerValue);

    buyButton_->setButtonText(bundle.product->price.ToString());
    buyButton_->signalOnClick().AddListener(this,
                                            [this, bundle] { signalOnBundleClick.Invoke(bundle); });
    infoButton_->signalOnClick().AddListener(this, [gift = bundle.gift] {
        TransactionBenefitInfoPopUp::createPopUp(gift, Translation::_("Shop Bundle"));
    });
}

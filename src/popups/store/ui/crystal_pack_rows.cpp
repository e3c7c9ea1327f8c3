/*
 * Fills the rows that sell crystals and coins, and the stickers on them. Each row takes its
 * product once in createRow, keeps a copy in the click listener and sends that copy out through
 * its signal, so the listener of the signal does the buying. The stickers decide for themselves
 * whether they are visible.
 */
#include "popups/store/ui/crystal_pack_rows.h"

#include "backend/player/api.h"
#include "board/rules/booster_manager.h"
#include "core/text/numbers_format.h"
#include "economy/payments/first_purchase_bonus_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"

REGISTER_COMPONENT(ValueSticker);
REGISTER_COMPONENT(FirstPurchaseBonus);
REGISTER_COMPONENT(CrystalsPopUpOneRow);
REGISTER_COMPONENT(CoinsPopUpOneRow);

void ValueSticker::init(CoinsPurchase::Offer offer) {
    sceneObject().setActive(offer != CoinsPurchase::Offer::None);
    // None also sets MostPopular here, which does not show, as the line above has hidden the
    // sticker.
    looks_->setState(offer == CoinsPurchase::Offer::BestOffer ? "BestOffer" : "MostPopular");
}

bool FirstPurchaseBonus::init(const PaymentProductId& productId) {
    const auto bonus = FirstPurchaseBonusManager::Instance().getPurchaseBonusBenefit(productId);
    // The bonus is read below only when isShown is true, which implies that it has a value.
    const bool isShown = bonus && FirstPurchaseBonusManager::isFeatureEnabled();
    sceneObject().setActive(isShown);
    if (isShown) {
        purchaseBonusViewer_->init(BonusGiftExtensions::asTransactionItem(*bonus));
        // A slow payment uses the bonus up when the store is open again.
        Api::Instance().playerUpdate.subscribe(this, [this, productId] {
            // This only ever hides the sticker; another init is needed to show it again.
            if (!FirstPurchaseBonusManager::Instance().getPurchaseBonusBenefit(productId)) {
                sceneObject().setActive(false);
            }
        });
    }
    return isShown;
}

void CrystalsPopUpOneRow::createRow(const CoinsPurchase& purchaseInfo) {
    crystalsQuantity_->setText(NumbersFormat::formatLongNumber(purchaseInfo.gift.crystals));
    valueSticker_->init(purchaseInfo.offer);
    weekendSaleBonus_->init(purchaseInfo.gift);
    firstPurchaseBonusSticker_->init(purchaseInfo.paymentProductId());
    priceButton_->setButtonText(purchaseInfo.product->price.ToString());
    priceButton_->signalOnClick().AddListener(
        this, [this, purchaseInfo] { signalCoinsClick.Invoke(purchaseInfo); });
}

void CoinsPopUpOneRow::createRow(const InnerProduct& innerCoins) {
    constexpr std::size_t MAX_BOOSTERS = 4;
    // A fresh benefit that receives the boosters alone, so the panel does not repeat the coins,
    // which have their own label.
    TransactionBenefit boosters;
    BoostersItemQuantityReader::setBoostersItemQuantities(
        boosters, BoostersItemQuantityReader::getBoostersItemQuantities(innerCoins.benefit));
    // The minimum keeps resize from growing the list with blank entries: 6 boosters are cut to 4,
    // while 2 stay 2.
    boosters.mergeItems.resize(std::min(boosters.mergeItems.size(), MAX_BOOSTERS));
    boosterPanel_->init(boosters);

    coinsQuantity_->setText(NumbersFormat::formatLongNumber(innerCoins.benefit.coins));
    crystalsButton_->setCoinsQuantity(innerCoins.crystalsPrice);
    crystalsButton_->signalOnClick().AddListener(
        this, [this, innerCoins] { signalOnInnerCoinsClick.Invoke(innerCoins); });
}

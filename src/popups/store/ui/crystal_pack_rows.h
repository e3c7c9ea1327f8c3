#pragma once

#include "app/widgets/candy_button.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/price_list.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/ui/widgets.h"
#include "popups/store/ui/weekend_sale_stickers.h"

/// Marks an offer as the most popular one or the best value, and hides on any other.
class ValueSticker : public Component {
public:
    void init(CoinsPurchase::Offer offer);

private:
    Child<StateLayout> looks_{this};
};

/// Shows the bonus that the first purchase of a pack brings, while there is one.
class FirstPurchaseBonus : public Component {
public:
    bool init(const PaymentProductId& productId);

private:
    Child<PrizeViewer> purchaseBonusViewer_{this};
};

/// One pack of crystals, sold for money.
class CrystalsPopUpOneRow : public Component {
public:
    void createRow(const CoinsPurchase& purchaseInfo);

    Signal<CoinsPurchase> signalCoinsClick;

private:
    Child<Label> crystalsQuantity_{this, "quantity"};
    Child<CandyButton> priceButton_{this, "buyButton"};
    Child<ValueSticker> valueSticker_{this};
    Child<FirstPurchaseBonus> firstPurchaseBonusSticker_{this};
    Child<WeekendSalePurchaseBonus> weekendSaleBonus_{this};
};

/// One pack of coins with up to four boosters, sold for crystals. The price list has none so far.
class CoinsPopUpOneRow : public Component {
public:
    void createRow(const InnerProduct& innerCoins);

    Signal<InnerProduct> signalOnInnerCoinsClick;

private:
    Child<Label> coinsQuantity_{this, "quantity"};
    Child<CandyButton> crystalsButton_{this, "buyButton"};
    Child<PrizeViewersHolder> boosterPanel_{this};
};

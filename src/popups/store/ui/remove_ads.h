#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "framework/bootstrap/payment_product_id.h"
#include "popups/store/ui/weekend_sale_stickers.h"

/// An offer to remove the ads: its price, and the crystals and boosters that come with it.
class RemoveAds : public Component {
public:
    void init(const PaymentProductId& productId, CallbackVoid onBuyClick);
    CandyButton& buyButton() const { return *buyButton_; }

private:
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<PrizeViewersHolder> rewards_{this, "prizeHolder"};
    OptionalChild<WeekendSalePurchaseBonus> weekendSaleBonus_{this};
};

/// The same offer in a pop-up of its own.
class TurnOffAdsPopUp : public PopUp {
public:
    void init(const PaymentProductId& productId, CallbackVoid onBuyClick);
    void purchaseSuccess();

private:
    Child<RemoveAds> offer_{this};
};

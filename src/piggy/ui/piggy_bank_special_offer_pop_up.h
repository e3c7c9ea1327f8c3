/*
 * Declares the pop-up that sells the special offer. createPopUp is the way in: it opens the scene,
 * runs init and passes the pop-up on, and the caller listens to the click signal to start the
 * payment.
 */
#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "framework/bootstrap/payment_product_id.h"

/// Right after a buyout: the same bank once more, with a third more crystals.
class PiggyBankSpecialOfferPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "PiggyBankSpecialOfferPopUp";

    // The callback runs after init and is the place to subscribe to the click signal.
    static void createPopUp(PaymentProductId productId,
                            Callback<void(PiggyBankSpecialOfferPopUp&)> callback,
                            CallbackVoid onDropped = {});

    void init(const PaymentProductId& productId);

    /// The pop-up stays open.
    SignalVoid signalBuySpecialOfferPiggyBankClick;

private:
    void setPiggyCrystals(int crystals);
    void setPurchasePrice(const PaymentProductId& productId);
    void setDiscount(int percent);
    void onBuyButtonClick();

    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<CandyLabel> discountLabel_{this, "discountLabel"};
    Child<CandyLabel> crystalsAmountLabel_{this, "crystalsAmountLabel"};
};

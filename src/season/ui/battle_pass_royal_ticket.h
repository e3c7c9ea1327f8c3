#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "framework/bootstrap/payment_product_id.h"
#include "platform/scene/state_layout.h"
#include "popups/store/ui/weekend_sale_stickers.h"

class BattlePassSeason;

/// Offers the Gold pass of the running season for real money.
class BattlePassRoyalTicketPopUp : public PopUp {
public:
    static void createPopUp(GameScene& scene, const PaymentProductId& paymentProductId,
                            Callback<void(BattlePassRoyalTicketPopUp&)> callback,
                            CallbackVoid onDropped = {});

    /// The first press of the buy button only.
    SignalVoid signalOnBuy;

private:
    void init(const PaymentProductId& paymentProductId);
    void onBuyClick();

    Child<CandyButton> buyTicketButton_{this, "buyTicketButton"};
    OptionalChild<WeekendSaleInfoSticker> weekendSaleSticker_{this};
    Child<StateLayout> backgroundLayout_{this, "backgroundLayout"};
    bool isBuyUsed_ = false;
};

/// Sells the Gold pass: the offer, then the payment of the scene it stands on. What is bought
/// arrives as a unit of the Gold pass balance, which the manager turns into an active pass.
namespace BattlePassRoyalTicketRoute {

/// `onClose` runs when the player closes the offer, and at once when there is nothing to sell;
/// `onPurchased` when a purchase attempt has ended, bought or not.
void startRoute(GameScene& scene, CallbackSuccess onPurchased, CallbackVoid onClose);
Task<void> buyTicket(Ref<BattlePassRoyalTicketPopUp> popUp, Ref<BattlePassSeason> season,
                     CallbackSuccess onPurchased);
/// The season pop-up again, when a season runs; otherwise the continuation.
void openMainPopUp(CallbackVoid continuation = {});

} // namespace BattlePassRoyalTicketRoute

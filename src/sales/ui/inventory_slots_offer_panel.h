#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "sales/sale_manager.h"

/// The inventory's panel of the running slots offer: how many slots, for how long, at what price.
class InventorySlotsOfferPanel : public Component {
public:
    /// The running slots offer, if there is one.
    static std::optional<Sale> runningOffer();

    /// False, and hidden, when the store or the price list lacks the offer's product.
    bool init(const Sale& sale);

    SignalVoid signalOnBuyClick;

private:
    Child<CandyLabel> slotsLabel_{this, "slots"};
    Child<BackwardTimer> timer_{this};
    Child<CandyButton> buyButton_{this, "buyButton"};
};

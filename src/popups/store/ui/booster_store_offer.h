#pragma once

#include "app/widgets/candy_button.h"
#include "board/rules/booster_manager.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"
#include "popups/store/ui/store_host.h"

/// Sells a few of one booster, at a price that rises with each purchase.
class BoosterStoreOffer : public Component {
public:
    void initBoosterOffer(IStoreHost& store, const BoosterStorePurchase& purchase);

private:
    void onBuyButtonClick();

    Child<Label> quantityLabel_{this, "quantity"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<SpriteWidget> boosterIcon_{this, "boosterIcon"};
    Weak<IStoreHost> store_;
    BoosterStorePurchase purchase_;
};

#pragma once

#include "popups/store/shop_bundle_offers.h"
#include "popups/store/ui/crystal_pack_rows.h"

/// One bundle of the store, with up to six of its prizes.
class BundleOfferWidget : public Component {
public:
    void initBundle(const ShopBundleOffer& bundle);

    Signal<ShopBundleOffer> signalOnBundleClick;

private:
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<ValueSticker> sticker_{this};
    Child<PrizeViewersHolder> prizes_{this};
};

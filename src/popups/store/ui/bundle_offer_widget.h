#pragma once

#include "platform/base/named_enum.h"
#include "popups/store/shop_bundle_offers.h"
#include "popups/store/ui/crystal_pack_rows.h"
#include "popups/store/ui/weekend_sale_stickers.h"

NAMED_ENUM(BundleLayout, FourPrizesLayout, SixPrizesLayout);

/// One bundle of the store: its crystals, unlimited energy and board items, in four places or six.
/// Coins and plain energy are not shown on it.
class BundleOfferWidget : public Component {
public:
    void initBundle(const ShopBundleOffer& bundle);

    Signal<ShopBundleOffer> signalOnBundleClick;

private:
    struct PrizeHolder {
        Ref<SpriteWidget> icon;
        Ref<Label> label;
    };

    void onCreated() override;
    void initStickers(const ShopBundleOffer& bundle);
    void initBenefits(const TransactionBenefit& gift);

    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<ValueSticker> sticker_{this};
    OptionalChild<WeekendSalePurchaseBonus> weekendSaleBonus_{this};
    Child<StateLayout> bundleLayout_{this};
    Child<Widget> prizes_{this, "prizes"};
    /// In the order in which they are filled.
    std::vector<PrizeHolder> prizeHolders_;
};

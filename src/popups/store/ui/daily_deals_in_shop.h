/*
 * Declares the store section for the daily deal, which refills itself through init.
 */
#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "popups/store/payer_offers.h"
#include "popups/store/ui/weekend_sale_stickers.h"

/// Today's deal, until it is bought. At midnight it shows the next.
class DailyDealsInShop : public Component {
public:
    // Can be called repeatedly; it reads the day's state afresh.
    void init();

    Signal<DailyOffer> onBuyOutClick;

private:
    void onCreated() override;

    Child<CandyButton> buyOfferButton_{this, "buyButton"};
    Child<BackwardTimer> offerTimer_{this};
    Child<SpriteWidget> background_{this, "dealBackground"};
    Child<PrizeViewersHolder> prizeHolder_{this, "prizeHolder"};
    OptionalChild<WeekendSalePurchaseBonus> weekendSaleBonus_{this};
    // Empty when there is no deal or when init found it already bought.
    std::optional<DailyOffer> offer_;
};

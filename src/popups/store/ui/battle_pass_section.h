#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "economy/payments/ui/store_season_pass.h"
#include "popups/store/ui/weekend_sale_stickers.h"

/// The store's offer of the running season's Gold pass, with the season's countdown.
class BattlePassSection : public Component {
public:
    /// Each callback may be empty.
    void init(const IStoreSeasonPass::GoldPassOffer& offer, CallbackVoid onBuy, CallbackVoid onInfo,
              CallbackVoid onTimeUp);

private:
    Child<BackwardTimer> timer_{this, "timer"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    OptionalChild<WeekendSalePurchaseBonus> weekendSaleBonus_{this};
};

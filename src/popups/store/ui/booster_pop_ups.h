#pragma once

#include "app/scenes/pop_up.h"
#include "economy/boosters/booster.h"
#include "economy/payments/price_list.h"
#include "platform/ui/widgets.h"

/// Explains what a booster does.
class BoosterInfoPopUp : public PopUp {
public:
    void init(Booster booster);

private:
    Child<StateLayout> boosterInfoImagesLayout_{this};
    Child<Label> boosterDescription_{this, "boosterDescription"};
};

/// Presents a booster that the player lacks.
class BuyBoosterPopUp : public PopUp {
public:
    void init(Booster booster);

    /// For a product on it that the player picks. The price list has none for boosters so far.
    Signal<InnerProduct> signalBoosterClick;

private:
    Child<SpriteWidget> boosterIcon_{this, "picture"};
    Child<Label> boosterDescription_{this, "boosterDescription"};
};

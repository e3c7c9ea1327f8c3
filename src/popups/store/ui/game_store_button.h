#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"
#include "platform/base/named_enum.h"
#include "platform/scene/state_layout.h"

NAMED_ENUM(StoreButtonType, StoreButton, WeekendSaleStoreButton);

/// The shop button of the currency bar. It wears a badge until its first tap on a day whose deals
/// the player has not seen yet, and during the weekend sale the sale's look with a countdown to its
/// end.
class GameStoreButton : public Component {
public:
    using StoreButtonType = ::StoreButtonType;

    GGButton& storeButton() const { return *storeButton_; }

    SignalVoid signalOnClick;

private:
    void onFirstFrame() override;
    void showWeekendSale();

    Child<GGButton> storeButton_{this};
    Child<SceneObject> attentionIcon_{this, "attention"};
    Child<BackwardTimer> timer_{this, "timer"};
    Child<StateLayout> storeButtonLayout_{this};
};

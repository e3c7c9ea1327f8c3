#pragma once

#include "app/scenes/pop_up.h"

/// Tells the game's version, the player's id and subscriptions, and where the terms are.
class InfoPopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, Callback<void(InfoPopUp&)> callback = {},
                            CallbackVoid onDropped = {});

private:
    void onCreated() override;

    Child<Label> labelRightReserved_{this, "labelRightReserved"};
    Child<Label> labelGameVersion_{this, "labelGameVersion"};
    Child<Label> labelPlayerID_{this, "labelPlayerID"};
    Child<Label> labelSubscriptionInfo_{this, "labelSubscriptionInfo"};
    Child<GGButton> privacyPolicyButton_{this, "privacyPolicyButton"};
    Child<GGButton> termsOfUseButton_{this, "termsOfUseButton"};
};

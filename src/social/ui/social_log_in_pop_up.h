#pragma once

#include "app/scenes/pop_up.h"
#include "platform/scene/state_layout.h"
#include "social/ui/social_login_route.h"

NAMED_ENUM(PlatformLayout, Android, Ios);

/// Lets the player pick where to log in. The route that opened it hides it on a choice.
class SocialLogInPopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, Callback<void(SocialLogInPopUp&)> callback,
                            CallbackVoid onDropped);

    Signal<LogInProvider> signalLogIn;

private:
    void onCreated() override;

    Child<CandyButton> facebookButton_{this, "facebookButton"};
    Child<CandyButton> appleLogInButton_{this, "appleLogInButton"};
    Child<StateLayout> platformLayout_{this, "platformLayout"};
};

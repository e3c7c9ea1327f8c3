#include "social/ui/social_log_in_pop_up.h"

REGISTER_COMPONENT(SocialLogInPopUp);

void SocialLogInPopUp::createPopUp(GameScene& parent, Callback<void(SocialLogInPopUp&)> callback,
                                   CallbackVoid onDropped) {
    openPopUp<SocialLogInPopUp>(parent, "SocialLogIn", std::move(callback), std::move(onDropped));
}

void SocialLogInPopUp::onCreated() {
    facebookButton_->signalOnClick().AddListener(
        this, [this] { signalLogIn.Invoke(LogInProvider::Facebook); });
    appleLogInButton_->signalOnClick().AddListener(
        this, [this] { signalLogIn.Invoke(LogInProvider::Apple); });
    // A phone of the other platform shows Apple's button first; this build is never one.
    platformLayout_->setState(PlatformLayout::Android);
}

#pragma once

#include "app/scenes/pop_up.h"
#include "social/ui/social_login_route.h"

/// The hub behind the map's cog: the sound switches, and the ways to help, to the community and to
/// the player's account.
class SettingsPopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, Callback<void(SettingsPopUp&)> callback);

    // For the pages that take its place.
    SignalVoid signalInfoButtonClick;
    SignalVoid signalHowToPlayButtonClick;
    SignalVoid signalEditButtonClick;
    SignalVoid signalLanguageButtonClick;

private:
    void onCreated() override;

    Child<GGButton> languageButton_{this, "languageButton"};
    Child<GGButton> editProfileButton_{this, "editProfileButton"};
    Child<Widget> editProfilePin_{this, "editProfilePin"};
    Child<SocialLoginButton> socialLogInButton_{this, "socialLogInButton"};
    Child<GGButton> facebookGroupButton_{this, "facebookGroupButton"};
    Child<GGButton> supportButton_{this, "supportButton"};
    Child<GGButton> resetProgressButton_{this, "resetProgressButton"};
    Child<GGButton> rateUsButton_{this, "rateUsButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<GGButton> redditButton_{this, "forumButton"};
    Child<GGButton> discordButton_{this, "chatButton"};
    Child<GGButton> howToPlayButton_{this, "howToPlayButton"};
    Child<GGButton> restorePurchasesButton_{this, "restorePurchasesButton"};
};

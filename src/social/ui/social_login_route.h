#pragma once

#include "app/routes/route.h"
#include "app/widgets/candy_button.h"
#include "platform/base/named_enum.h"
#include "services/social/social_auth_data.h"

NAMED_ENUM(LogInProvider, Any, Facebook, Apple);
NAMED_ENUM(LoginButtonText, LogIn, SaveProgress);

/// Links the game to the social network or to an Apple ID, so that the progress follows the
/// account, and joins the records that the two hold. Only the worldwide build has it; elsewhere
/// every log-in fails at once.
class SocialLoginRoute : public Object {
public:
    static constexpr std::string_view LAST_SHOWN_KEY = "social-login-route.last";
    /// Finished map tasks of the main line after which the log-in is offered once.
    static constexpr int MIN_DONE_TASKS = 30;

    static bool isFacebookAllowed();
    static bool hasAppleLogIn() { return false; }

    /// Calls back once with whether the player is logged in now.
    static void logIn(LogInProvider provider, CallbackSuccess callback);
    /// Out of both; true when the social network confirmed it.
    static Task<bool> logOut();

    static bool shouldShowRoute();
    /// The map's once-only offer, to players who have played for a while.
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

    SocialLoginRoute(LogInProvider provider, CallbackSuccess callback)
        : provider_(provider), callback_(std::move(callback)) {}

    void start();
    void onEnd(bool success);

private:
    friend Task<void> runLogIn(Ref<SocialLoginRoute> route, LogInProvider provider);

    LogInProvider provider_;
    CallbackSuccess callback_;
};

/// The button of the settings that logs in, or out while logged in.
class SocialLoginButton : public Component {
public:
    static bool canBeShown() { return SocialLoginRoute::isFacebookAllowed(); }
    static bool isLoggedIn();

    void setAfterLogInCallback(CallbackSuccess callback) {
        afterLogInCallback_ = std::move(callback);
    }
    void setLoginButtonText(LoginButtonText text);
    void updateState();

    /// Raised as a log-in starts from the button.
    SignalVoid onLoginClick;

private:
    void onCreated() override;
    void onClick();
    void onLogInClick();
    void onLogOutClick();

    LoginButtonText loginButtonText_ = LoginButtonText::LogIn;
    CallbackSuccess afterLogInCallback_;
    Child<CandyButton> button_{this, "button"};
};

/*
 * Runs a log-in or log-out and reports the outcome as one bool. A tap on the button or the map's
 * offer enters logIn; without a fixed provider the pop-up supplies one, and runLogIn then awaits
 * the provider, stores its data in ApiAuth and merges the player records before it reports. onEnd
 * hands the outcome to callback_ once. The pop-up callbacks and the coroutine hold a Ref to the
 * route, because logIn keeps none.
 */
#include "social/ui/social_login_route.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_region.h"
#include "app/loading/load_game.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/loading_overlay.h"
#include "app/scenes/main_line.h"
#include "backend/auth/api_auth.h"
#include "core/storage/key_value.h"
#include "core/text/translation.h"
#include "framework/patterns/provided.h"
#include "framework/time/key_value_backend_time.h"
#include "platform/base/log.h"
#include "services/social/apple_log_in.h"
#include "services/social/social.h"
#include "social/friends/friends_manager.h"
#include "social/ui/social_ensure_profiles_merged_route.h"
#include "social/ui/social_log_in_pop_up.h"

REGISTER_COMPONENT(SocialLoginButton);

namespace {

/// Shows the active scene's loading overlay while it lives.
class OverlayShown {
public:
    OverlayShown() : scene_(GameScene::activeScene()) {
        if (GameScene* scene = scene_.get()) {
            scene->loading().show();
        }
    }
    // A copy would hide the overlay a second time.
    OverlayShown(const OverlayShown&) = delete;
    ~OverlayShown() {
        if (GameScene* scene = scene_.get()) {
            scene->loading().hide();
        }
    }

private:
    // Remembers the scene that was covered, so that the destructor uncovers that one even if
    // another is active by then.
    Weak<GameScene> scene_;
};

Task<bool> mergeProfile(SocialAuthData data) {
    // Has to come before startRoute, which ends at once for an account still remembered as merged.
    SocialEnsureProfilesMergedRoute::onLogIn();
    const SocialEnsureProfilesMergedRoute::Result result =
        co_await SocialEnsureProfilesMergedRoute::startRoute(data);
    // A merge that the player cancels fails the whole log-in, and a log-out follows for the
    // account that the caller has just stored.
    if (!result.success) {
        co_await SocialLoginRoute::logOut();
        co_return false;
    }
    AnalyticsManager::Instance().logSocialLogIn();
    if (result.isReloginRequired) {
        LoadGame::reloadGame();
    }
    co_return true;
}

Task<bool> loginStart() {
    OptionalAuthData data;
    {
        // The block ends the overlay before the merge, which shows and hides its own.
        const OverlayShown overlay;
        const Ref<SocialAuthenticate>& social = SocialAuthenticate::Instance();
        data = social ? co_await social->logInAsync() : std::nullopt;
    }
    if (!data) {
        co_return false;
    }
    // Stored only once the provider has given data, so an empty answer leaves ApiAuth as it was.
    ApiAuth::Instance().makeSocialLoggenIn(*data);
    co_return co_await mergeProfile(*data);
}

Task<bool> performLogInWithApple() {
    OptionalAuthData data;
    {
        const OverlayShown overlay;
        data = co_await AppleLogIn::Instance().logIn();
    }
    if (!data) {
        co_return false;
    }
    ApiAuth::Instance().appleLogInData = data;
    co_return co_await mergeProfile(*data);
}

int doneMainLineTasks() {
    try {
        return Provided<IMainLine>::get().doneMapTasks();
    } catch (const std::exception&) {
        // If the main line can't be asked, the count is 0, which is below MIN_DONE_TASKS, so
        // shouldShowRoute holds the offer back.
        return 0;
    }
}

const char* describe(bool success) {
    return success ? "True" : "False";
}

// Takes a Ref so that the button outlives the wait; its state is refreshed whatever the answer.
Task<void> logOutFrom(Ref<SocialLoginButton> button) {
    const bool success = co_await SocialLoginRoute::logOut();
    button->updateState();
    Log::info("Log out result={}", describe(success));
}

} // namespace

Task<void> runLogIn(Ref<SocialLoginRoute> route, LogInProvider provider) {
    bool success = false;
    try {
        switch (provider) {
        case LogInProvider::Facebook:
            // An existing social log-in counts as success at once, without a new log-in or merge.
            success = ApiAuth::Instance().isSocialLoggedIn() || co_await loginStart();
            break;
        case LogInProvider::Apple:
            success = co_await performLogInWithApple();
            break;
        case LogInProvider::Any:
            break;
        }
    } catch (const std::exception& failure) {
        Log::exception(failure, "[SocialLogin] ");
        success = false;
    }
    route->onEnd(success);
}

bool SocialLoginRoute::isFacebookAllowed() {
    return GameRegionConfig::isRegion(GameRegion::Worldwide);
}

void SocialLoginRoute::logIn(LogInProvider provider, CallbackSuccess callback) {
    // The callback runs before logIn returns here, so a caller must be ready for it by then.
    if (!isFacebookAllowed()) {
        callback(false);
        return;
    }
    makeRef<SocialLoginRoute>(provider, std::move(callback))->start();
}

void SocialLoginRoute::start() {
    if (provider_ != LogInProvider::Any) {
        runLogIn(this, provider_);
        return;
    }
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        onEnd(false);
        return;
    }
    SocialLogInPopUp::createPopUp(
        *scene,
        [route = Ref(this)](SocialLogInPopUp& popUp) {
            popUp.signalLogIn.AddListener(&popUp, [route, &popUp](const LogInProvider& provider) {
                // A second tap while the pop-up is closing is ignored, or two log-ins would run
                // for one route.
                if (!popUp.hideStarted()) {
                    popUp.hide();
                    runLogIn(route, provider);
                }
            });
            popUp.signalOnClose.AddListener(&popUp, [route] { route->onEnd(false); });
        },
        [route = Ref(this)] { route->onEnd(false); });
}

void SocialLoginRoute::onEnd(bool success) {
    if (auto callback = std::exchange(callback_, {})) {
        callback(success);
    }
}

Task<bool> SocialLoginRoute::logOut() {
    if (!isFacebookAllowed()) {
        co_return false;
    }
    bool success = false;
    {
        const OverlayShown overlay;
        if (const Ref<SocialAuthenticate>& social = SocialAuthenticate::Instance()) {
            success = co_await social->logOutAsync();
        }
        // Apple's log-in is dropped even when the network does not confirm; the social state, the
        // merged id and the avatar change only after a confirmed log-out.
        AppleLogIn::Instance().logOut();
        ApiAuth::Instance().appleLogInData.reset();
    }
    if (!success) {
        co_return false;
    }
    ApiAuth::Instance().makeSocialLoggedOut();
    SocialEnsureProfilesMergedRoute::onLogOut();
    FriendsManager::Instance().updateAvatarOnLogOut();
    co_return true;
}

// Only the presence of the key counts, not the time stored under it. With 29 finished tasks the
// answer is no; with 30 it is yes if the other conditions hold.
bool SocialLoginRoute::shouldShowRoute() {
    return !ApiAuth::Instance().isLoggedIn() && isFacebookAllowed() &&
           !KeyValue::hasKey(LAST_SHOWN_KEY) && doneMainLineTasks() >= MIN_DONE_TASKS;
}

void SocialLoginRoute::miniRoute(GameScene&, MiniRouteParams& args, CallbackVoid callback) {
    if (!shouldShowRoute() || !args.canShowPopup()) {
        callback();
        return;
    }
    ++args.shownPopupsCount;
    // Written before the pop-up opens, so an offer that the player closes is not made again.
    KeyValue::writeTime(LAST_SHOWN_KEY, BackendTime::Now());
    logIn(LogInProvider::Any, [callback](bool) { callback(); });
}

bool SocialLoginButton::isLoggedIn() {
    return ApiAuth::Instance().isLoggedIn();
}

void SocialLoginButton::onCreated() {
    button_->signalOnClick().AddListener(this, [this] { onClick(); });
    updateState();
}

void SocialLoginButton::setLoginButtonText(LoginButtonText text) {
    loginButtonText_ = text;
    updateState();
}

// The log-in state wins over loginButtonText_: a button set to SaveProgress still reads "Log out"
// while the player is logged in.
void SocialLoginButton::updateState() {
    button_->setEnabled(canBeShown());
    if (isLoggedIn()) {
        button_->setButtonText(Translation::_("Log out"));
    } else {
        button_->setButtonText(loginButtonText_ == LoginButtonText::LogIn
                                   ? Translation::_("Log in")
                                   : Translation::_("Save Progress"));
    }
}

void SocialLoginButton::onClick() {
    isLoggedIn() ? onLogOutClick() : onLogInClick();
}

void SocialLoginButton::onLogInClick() {
    onLoginClick.Invoke();
    // The settings may close meanwhile, and still want to hear the end.
    SocialLoginRoute::logIn(LogInProvider::Any, {this, [this](bool success) {
                                                     if (afterLogInCallback_) {
                                                         afterLogInCallback_(success);
                                                     }
                                                     Log::info("Log in result={}",
                                                               describe(success));
                                                 }});
}

void SocialLoginButton::onLogOutClick() {
    logOutFrom(this);
}

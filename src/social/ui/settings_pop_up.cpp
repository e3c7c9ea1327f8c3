/*
 * Wires the buttons of the settings pop-up and hides those that do not apply. Buttons that lead to
 * another page only raise a signal, and SettingsRoute decides what opens and how to come back. The
 * rest act directly through helpers, while the social log-in button brings its own click handling
 * and is wired apart.
 */
#include "social/ui/settings_pop_up.h"

#include "app/config/game_config.h"
#include "app/config/game_features.h"
#include "app/support/community_page.h"
#include "app/support/zendesk_help.h"
#include "core/util/is_package_installed.h"
#include "popups/ui/message_designs.h"
#include "popups/ui/prompt_routes.h"
#include "social/friends/friends_manager.h"
#include "social/ui/settings_route.h"
#include "social/ui/subscriptions_route.h"

REGISTER_COMPONENT(SettingsPopUp);

namespace {

void rateGame() {
    // Marked before the store opens: the click itself counts as rating, as nothing here learns
    // what the player does there.
    RateGamePopUp::markRated();
    IsPackageInstalled::openStore(GameConfig::PackageId());
}

void openPage(std::string_view setting) {
    IsPackageInstalled::openUrl(GameConfig::setting(setting));
}

} // namespace

void SettingsPopUp::createPopUp(GameScene& parent, Callback<void(SettingsPopUp&)> callback) {
    openPopUp<SettingsPopUp>(parent, "SettingsPopUp", std::move(callback));
}

void SettingsPopUp::onCreated() {
    // Wraps each action so that clicks during the hiding animation do nothing.
    const auto onClick = [this](GGButton& button, CallbackVoid action) {
        button.signalOnClick().AddListener(this, [this, action] {
            if (!hideStarted()) {
                action();
            }
        });
    };
    onClick(*infoButton_, [this] { signalInfoButtonClick.Invoke(); });
    onClick(*howToPlayButton_, [this] { signalHowToPlayButtonClick.Invoke(); });
    onClick(*supportButton_, ZendeskHelp::open);
    onClick(*rateUsButton_, rateGame);
    onClick(*redditButton_, [] { openPage("forumUrl"); });
    onClick(*discordButton_, [] { openPage("chatUrl"); });
    onClick(*restorePurchasesButton_, [] { SubscriptionsRoute::restorePurchases(); });
    onClick(*editProfileButton_, [this] { signalEditButtonClick.Invoke(); });
    onClick(*languageButton_, [this] { signalLanguageButtonClick.Invoke(); });
    editProfilePin_->setActive(FriendsManager::Instance().hasAnyJustUnlockedAvatar());
    onClick(*facebookGroupButton_, LikeMiniRoute::openGameGroup);
    // The handler is attached in any case; without the Facebook SDK the button is merely not
    // shown.
    facebookGroupButton_->sceneObject().setActive(GameFeatures::facebookSdk());
    if (!SocialLoginButton::canBeShown()) {
        socialLogInButton_->sceneObject().setActive(false);
    } else {
        // The pop-up hides as the log-in starts, so the callback below captures nothing of it and
        // opens new settings, whether the log-in succeeded or not.
        socialLogInButton_->onLoginClick.AddListener(this, [this] { hide(); });
        socialLogInButton_->setAfterLogInCallback([](bool) { SettingsRoute::startRoute(); });
    }
    onClick(*resetProgressButton_,
            [] { ResetProgressRoute::startResetProgressRoute(*GameScene::activeScene(), {}); });
}

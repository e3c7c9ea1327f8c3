/*
 * Lays out the loading steps for the store, social log-in, analytics and push notifications.
 * Social and analytics loading are forked and meet through named requirements: social loading
 * finishes its own, analytics waits for it together with consent and authentication, and the step
 * after the managers waits for analytics in turn. Log-in data found on the way is left in ApiAuth.
 * The free functions above the task builders are the bodies of the steps, and the position of a
 * step in its list is part of its contract.
 */
#include "game/startup/service_loading.h"

#include "analytics/analytics_manager.h"
#include "analytics/first_session.h"
#include "analytics/new_analytics_manager.h"
#include "app/config/game_config.h"
#include "app/config/game_features.h"
#include "app/config/game_story.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/auth/api_auth.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/transport/api_v2.h"
#include "core/loading/loading_task_v2.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/experience/experience_manager.h"
#include "game/startup/essential_loading.h"
#include "platform/base/build_kind.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/stand_ins/social_sdks.h"
#include "platform/stand_ins/store_service.h"
#include "services/analytics/providers/statistics2_adjust.h"
#include "services/analytics/providers/statistics2_dev_to_dev.h"
#include "services/analytics/providers/statistics2_engine_analytics.h"
#include "services/analytics/providers/statistics2_facebook.h"
#include "services/analytics/providers/statistics2_firebase.h"
#include "services/analytics/providers/statistics2_log.h"
#include "services/analytics/statistics2.h"
#include "services/bridge/anr_check.h"
#include "services/notifications/push_notifications.h"
#include "services/notifications/push_providers.h"
#include "services/social/apple_log_in.h"
#include "services/social/facebook_social.h"
#include "services/store/payment_provider.h"
#include "social/ui/push_permission_route.h"

#include <algorithm>

using namespace LoadingTaskV2;

namespace {

// Comes first in social loading, because the later Facebook steps use what Social::init sets up.
// All three test the same switch, so with it off none of them touches Facebook, while the SDK's
// home address is set either way.
void configureSocial() {
    SocialNetworkSdk::setHome(GameConfig::NewBackendConfig().apiBaseUrl);
    if (GameFeatures::facebookSdk()) {
        Social::init(FacebookSocial({.permissions = {"gaming_user_picture", "gaming_profile"},
                                     .friendPhotoSize = "250",
                                     .payloadSalt = GameConfig::setting("requestPayloadSalt")}));
    }
}

Task<void> initSocialSdk() {
    if (GameFeatures::facebookSdk()) {
        co_await SocialAuthenticate::Instance()->initSDK();
    }
}

Task<void> loadAppleLogIn() {
    // Hands over a function instead of a reference, so ApiV2 is looked up when a token is
    // exchanged and not at this point.
    AppleLogIn::Instance().init([]() -> IAppleTokenExchange& { return ApiV2::Instance(); });
    // The stored Apple data is written only when there is a log-in; otherwise ApiAuth keeps what
    // it had.
    if (const OptionalAuthData data = co_await AppleLogIn::Instance().isLoggedIn()) {
        ApiAuth::Instance().appleLogInData = data;
    }
}

void checkIfLoggedIn() {
    if (GameFeatures::facebookSdk()) {
        ApiAuth::Instance().fbData = SocialAuthenticate::Instance()->isLoggedIn();
    }
}

/// What the server answers of the receipt itself, which telling it again would not change.
constexpr std::string_view FINAL_REFUSALS[] = {"No valid receipt", "No such subscription",
                                               "The order is another player's"};

/// A real store has a line of its own to the server; the stand-in borrows the game's. The server
/// has heard once it accepts. A refusal of the receipt itself ends the telling too, and the
/// subscription does not start; any other, as of a log-in still under way, is asked again.
Task<bool> notifyOfSubscription(Ref<StoreListing> listing) {
    // The listing is taken by value so that the coroutine holds its own Ref across the waits
    // below; the warning still reads it after the request.
    const auto proof = PaymentProvider::getTransactionId(makeRef<StoreNativeProduct>(listing));
    const BackendResponse response = co_await ApiV2::Instance().makeRequest(
        "/api/store-subscription/", {{"transactionId", proof}});
    if (response.success) {
        // The player is refreshed before true is returned, so whoever waits for the answer finds
        // the player already updated.
        co_await ApiPendingActions::Instance().updatePlayerFromBackendAsync(Api::SHORT_TIMEOUT);
        co_return true;
    }
    // The message has to match a listed refusal to the letter. "No valid receipt" from the server
    // ends the telling with true, while a request that got no answer, or any other wording, falls
    // through to false and is tried again. If the server rewords a refusal, the list must follow.
    if (response.isAnswered() &&
        std::ranges::find(FINAL_REFUSALS, response.error.message) != std::end(FINAL_REFUSALS)) {
        Log::warning("[Subscriptions] The server refuses {}: {}", listing->definition.id,
                     response.error.message);
        co_return true;
    }
    co_return false;
}

// Passed to the store as a function, so the token is read at each use and a later log-in's token
// is picked up without connecting again.
std::string accessToken() {
    return ApiV2::Instance().accessToken();
}

void connectStore() {
    StoreService::setAccount(
        {GameConfig::NewBackendConfig().apiBaseUrl, &notifyOfSubscription, &accessToken});
}

void addLogProvider() {
    if (IS_DEV_BUILD) {
        Statistics2::addProvider(makeRef<Statistics2_Log>());
        Log::info("[Statistics2] Game Version: {}", GameConfig::GameVersion());
    }
}

void addFacebookProvider() {
    if (GameFeatures::facebookSdk()) {
        Statistics2::addProvider(makeRef<Statistics2_Facebook>());
    }
}

void addDevToDevProvider() {
    // The country test needs ApiV2's country code, so it is made when the step runs, not when the
    // list of steps is built.
    if (AnalyticsLoading::isDevToDevSupported()) {
        Statistics2::addProvider(makeRef<Statistics2_DevToDev>(GameConfig::devToDevConfig()));
    }
}

void addAdjustProvider() {
    // Without a configuration no Adjust provider is added, and the other providers go on as
    // before.
    if (const std::optional<AdjustConfig> config = GameConfig::adjustConfig()) {
        Statistics2::addProvider(makeRef<Statistics2_Adjust>(*config));
    }
}

// Gives providers that need neither a condition nor a configuration a plain function whose address
// can stand as a loading step.
template <class Provider>
void addProvider() {
    Statistics2::addProvider(makeRef<Provider>());
}

// Passes the task on without awaiting it here, so the step that calls this does the waiting. Both
// the first loading and the reloading use it.
Task<void> initNotifications() {
    return PushNotifications::initWithOffline(
        makeRef<PushNotificationsProviderDevToDev>(/*useNoDevToDevMode=*/false),
        OfflinePushNotifications::createDefaultProvider());
}

void logOpenGame() {
    FirstSession::logFirstSessionStep(FirstSessionEvent::OpenGame);
}

/// A seasoned player who has just spun the wheel needs no reminder to come back tomorrow.
void cancelDay1NotificationIfNecessary() {
    using namespace NotificationsInfoHolder;
    // Without a valid time the age of the last spin can't be judged, so the reminder is left in
    // place.
    if (!BackendTime::isTimeValid()) {
        return;
    }
    const BackendTime lastSpin = DailyBonusManager::Instance().dailyBonusTimeUsage();
    // Both bounds are strict. If the interval were 20 hours, a spin 3 hours ago would cancel the
    // reminder for a player above EXTRA_PUSHES_TILL_LEVEL; a spin exactly 20 hours ago, or a
    // player exactly at that level, would keep it.
    if (BackendTime::Now() < lastSpin + DAILY_BONUS_USAGE_INTERVAL &&
        LevelManager::currentLevel() > GameStory::EXTRA_PUSHES_TILL_LEVEL) {
        PushNotificationsManager::cancelNotification(PUSH_ID_PLANNED_REMINDER_1);
    }
}

void cancelNotificationsOnAppLaunch() {
    using namespace NotificationsInfoHolder;
    for (const std::string_view id :
         {PUSH_ID_FULL_ENERGY, PUSH_ID_HALF_ENERGY, PUSH_ID_GENERATOR, PUSH_ID_CHEST,
          PUSH_ID_UNCOMPLETED_TASK, PUSH_ID_COINS_POPUP_REWARDED, PUSH_ID_DAILY_BONUS,
          PUSH_ID_PIGGY_BANK_LAST_SESSION, PUSH_ID_BATTLE_PASS_LAST_SESSION}) {
        PushNotificationsManager::cancelNotification(id);
    }
}

} // namespace

const LoadingRequirement& SocialLoading::loadingRequirement() {
    // One object for the whole run, made on first use. The task that finishes the requirement and
    // those that wait for it must share this same object, hence the returned reference.
    static const LoadingRequirement REQUIREMENT("SocialLoading");
    return REQUIREMENT;
}

// Set-up precedes the SDK's start, and that precedes the question of who is logged in. finish()
// stands last, so a task that waits for this requirement finds the log-in data already in ApiAuth.
Ref<ILoadingTaskV2> SocialLoading::getLoadingTask() {
    return forkTask(create("SocialLoading", {
                                                create("configureSocial", &configureSocial),
                                                create("initSocialSdk", &initSocialSdk),
                                                create("AppleLogIn", &loadAppleLogIn),
                                                create("checkIfLoggedIn", &checkIfLoggedIn),
                                                finish(loadingRequirement()),
                                            }));
}

const LoadingRequirement& AnalyticsLoading::loadingRequirement() {
    static const LoadingRequirement REQUIREMENT("Analytics");
    return REQUIREMENT;
}

// The wait stands first, so no provider is added before consent, social loading and authentication
// are done. The providers go in ahead of Statistics2::init, and the first session is set up before
// the game's opening is logged to it. A new provider belongs above the Statistics2 step.
Ref<ILoadingTaskV2> AnalyticsLoading::getLoadingTask() {
    const LoadingTasks steps = {
        waitFor({InitialGameLoader::maxConsent(), SocialLoading::loadingRequirement(),
                 ApiAuth::loadingRequirement()}),
        create("Log", &addLogProvider),
        create("Facebook", &addFacebookProvider),
        create("DevToDevPush", &initNotifications),
        create("DevToDev", &addDevToDevProvider),
        create("Adjust", &addAdjustProvider),
        create("EngineAnalytics", &addProvider<Statistics2_EngineAnalytics>),
        create("Firebase", &addProvider<Statistics2_Firebase>),
        create("Statistics2", &Statistics2::init),
        create("WrenAnalytics", &UWrenAnalytics::init),
        create("initFirstSession", &FirstSession::init),
        create("logOpenGame", &logOpenGame),
        finish(loadingRequirement()),
    };
    return forkTask(create("AnalyticsLoading", steps));
}

// Analytics runs in a fork and may still be under way when the managers are ready, so this waits
// for it first. The player's details are set before either analytics manager starts, so that what
// they send from the start can carry them.
Ref<ILoadingTaskV2> AnalyticsLoading::getAfterManagersLoadedTask() {
    const LoadingTasks steps = {
        waitFor(loadingRequirement()),
        create("reportCurrentPlayerInfo", &reportCurrentPlayerInfo),
        create("AnalyticsManager", [] { return AnalyticsManager::Instance().init(); }),
        create("NewAnalyticsManager", [] { NewAnalyticsManager::Instance().init(); }),
    };
    return create("AfterManagersLoaded", steps);
}

// Repeats just the push set-up. The providers stay from the first loading, and running their steps
// again would add each a second time.
Ref<ILoadingTaskV2> AnalyticsLoading::getReloadingTask() {
    return create("AnalyticsLoading.reload",
                  LoadingTasks{create("DevToDevPush", &initNotifications)});
}

// No list at all means every country is supported, whereas a list that is present but empty
// supports none. With a list of DE and FR, a player from US gets false.
bool AnalyticsLoading::isDevToDevSupported() {
    const auto countries = GameConfig::devToDevCountries();
    return !countries || Lists::contains(*countries, ApiV2::Instance().countryCode());
}

// Takes a snapshot: a later change of level does not reach the statistics until this is called
// again. The current player has to be loaded by then.
void AnalyticsLoading::reportCurrentPlayerInfo() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    Statistics2::setPlayerContext({.playerId = player->analyticsId(),
                                   .launch = player->launch,
                                   .level = LevelManager::currentLevel()});
}

// The cancelling steps come after the scheduling one, so a notification they name is removed even
// if it was planned a moment earlier. Put the other way round, the scheduling could bring it back.
Ref<ILoadingTaskV2> PushNotificationLoading::getLoadingTask() {
    const LoadingTasks steps = {
        create("PushPermissionRoute", &PushPermissionRoute::onLaunch),
        create("scheduleNotificationsOnAppLaunch",
               &PushNotificationsManager::scheduleNotificationsOnAppLaunch),
        create("cancelDay1NotificationIfNecessary", &cancelDay1NotificationIfNecessary),
        create("cancelNotificationsOnAppLaunch", &cancelNotificationsOnAppLaunch),
    };
    return create("PushNotificationLoading", steps);
}

// Social and analytics loading fork, so the last step does not wait for them. This matters because
// analytics waits for authentication, and run in line it would hold up whatever follows. The final
// message therefore marks that the steps were started, not that analytics is ready.
Ref<ILoadingTaskV2> EssentialLoading::getPostConsentLoadingTasks() {
    const LoadingTasks steps = {
        create("connectStore", &connectStore),
        SocialLoading::getLoadingTask(),
        AnalyticsLoading::getLoadingTask(),
        create("onEssentialsLoaded", [] { AnrCheck::setMessage("EssLoad.fn"); }),
    };
    return create("PostConsentLoading", steps);
}

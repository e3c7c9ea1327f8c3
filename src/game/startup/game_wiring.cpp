/*
 * Gives the layers below the game the objects and functions through which they call back up into
 * it. Two adapters without data, one for the log-in and one for the endpoints, pass each call on
 * to a manager, scene or setting. GameWiring::connect registers both, adds three plain function
 * hooks for the first scene, the map and the downloads, and then has the features linked. The
 * log-in's two prompts take a detour through a coroutine that holds them back until the terms are
 * accepted.
 */
#include "game/startup/game_wiring.h"

#include "app/config/game_config.h"
#include "app/loading/episode_downloads.h"
#include "app/loading/load_game.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "backend/auth/api_auth.h"
#include "backend/auth/game_log_in.h"
#include "backend/transport/api_v2.h"
#include "backend/transport/game_endpoint.h"
#include "core/json/json.h"
#include "core/loading/loading_task_v2.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/price_list.h"
#include "game/download_manager.h"
#include "game/map/choose_level_scene.h"
#include "game/startup/essential_loading.h"
#include "game/startup/feature_links.h"
#include "game/startup/initial_game_loader.h"
#include "game/startup/manager_loading.h"
#include "game/startup/service_loading.h"
#include "platform/base/main_loop.h"
#include "popups/ui/message_designs.h"
#include "popups/ui/prompt_routes.h"
#include "popups/ui/terms_of_service.h"
#include "social/friends/friends_manager.h"
#include "social/ui/social_ensure_profiles_merged_route.h"
#include "tournament/tournament_match_making.h"
#include "tutorials/ui/map/first_launch.h"

namespace {

/// A first launch asks for the terms while it logs in: the log-in's prompts wait until the terms
/// are accepted, so that the two never stack.
Task<void> afterTheTerms(CallbackVoid show) {
    // The check is passed as a function and not called here, so that consent given after this
    // point is still seen.
    co_await waitUntil(&EnsureTermsOfServiceRoute::hasConsent);
    // `show` is a by-value parameter and so lives in the coroutine's frame; the temporary lambdas
    // that the callers pass would otherwise be gone after the wait.
    show();
}

class GameLogIn : public IGameLogIn {
    std::vector<LoadingRequirement> heavyTasks() const override {
        return InitialGameLoader::heavyTasks();
    }

    Ref<ILoadingTaskV2> managerLoading() const override { return ManagerLoading::getLoadingTask(); }

    Ref<ILoadingTaskV2> profilesMergedCheck() const override {
        return SocialEnsureProfilesMergedRoute::getSocialEnsureProfileMergedLoadingTask();
    }

    Ref<ILoadingTaskV2> backgroundLoading() const override {
        return TournamentMatchMakingManager::getLoadTournamentMatchesInBackgroundTask();
    }

    std::vector<LoadingRequirement> managersLoadedRequirements() const override {
        return {TournamentMatchMakingManager::loadingRequirement()};
    }

    Task<void> waitForStore() const override {
        return PaymentsManager::Instance().waitForStoreIsReady();
    }

    Ref<ILoadingTaskV2> friendsLoading() const override {
        return FriendsManager::Instance().getLoadFriendsInBackgroundTask();
    }

    void onLoadingFinished() const override { LoadGame::checkTime(); }

    void reloginManagers() const override { ManagerLoading::reloginManagers(); }

    std::vector<LoadingRequirement> oneTimeTasks() const override {
        return InitialGameLoader::oneTimeTasks();
    }

    Ref<ILoadingTaskV2> analyticsReloading() const override {
        return AnalyticsLoading::getReloadingTask();
    }

    void planLoading(std::string name, Ref<ILoadingTaskV2> task) const override {
        LoadingScene::planLoadingTaskForNowOrLater(std::move(name), LoadingScene::Style::Loading,
                                                   std::move(task));
    }

    std::string deviceIdKey() const override { return GameConfig::setting("deviceIdKey"); }

    // Returns without waiting for the terms, so `onClosed` is moved into the lambda to outlive
    // this call. The active scene is looked up inside the lambda as well: the pop-up opens on the
    // scene that is active once the terms are accepted, which may not be the one that was active
    // at the request.
    void showNoInternet(CallbackVoid onClosed) const override {
        afterTheTerms([onClosed = std::move(onClosed)] {
            NoInternetPopUp::createWithCancel(*GameScene::activeScene(), onClosed);
        });
    }

    // `onEnded` goes to the route and is not run here, so a log-in that waits for it also waits
    // while the terms are open.
    void askForUpdate(CallbackVoid onEnded) const override {
        afterTheTerms([onEnded = std::move(onEnded)] { UpdateGameRoute::startRoute(onEnded); });
    }
};

class GameEndpoint : public IGameEndpoint {
    BackendConfig backendConfig() const override { return GameConfig::NewBackendConfig(); }

    std::string gameVersion() const override { return GameConfig::GameVersion(); }

    // The price list travels in the authentication answer under "priceList" and is handed to the
    // manager as a whole.
    void readAuthentication(const JSONObject& answer) const override {
        PricelistManager::Instance().setNewPriceList(answer.readKey<FullPriceList>("priceList"));
    }

    void onBackendTimeUpdateRequired(bool isRequired) const override {
        LoadGame::updateBackendTime(isRequired);
    }
};

// Needed because the hook wants a function that returns the interface. The manager is looked up
// when a caller asks for it, not while the wiring is made.
IEpisodeDownloads& findDownloads() {
    return DownloadManager::Instance();
}

} // namespace

void GameWiring::connect() {
    // Function-local statics are built on the first call and live until the process ends, so the
    // objects given to setGame stay valid after this returns. A repeated call passes the same two
    // objects again.
    static const GameLogIn logIn;
    static const GameEndpoint endpoint;
    ApiAuth::setGame(logIn);
    ApiV2::setGame(endpoint);
    LoadGame::setRedirectOnStart(&FirstLaunch::redirectOnStart);
    MapScene::setLoadingTask(&ChooseLevelScene::getLoadingTask);
    IEpisodeDownloads::setFinder(&findDownloads);
    FeatureLinks::connect();
}

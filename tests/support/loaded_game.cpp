/*
 * Starts the game through its real loading tasks, against a server that the fixture owns, and lets
 * tests drive it by time, touches and queued actions. `sync` followed by `logInAgain` shows what
 * survives on the server.
 */
#include "support/loaded_game.h"

#include "app/config/game_config.h"
#include "backend/auth/api_auth.h"
#include "backend/pending/api_pending_actions.h"
#include "core/loading/loading_task.h"
#include "economy/experience/experience_actions.h"
#include "framework/time/backend_time_manager.h"
#include "game/startup/essential_loading.h"
#include "game/startup/initial_game_loader.h"
#include "game/startup/service_loading.h"
#include "platform/base/clock.h"
#include "platform/ui/ui_root.h"
#include "services/ads/rewarded_ads.h"

using namespace LoadingTaskV2;

LoadedGame::LoadedGame() {
    GameConfig::setBackendUrl(server_.url());
    BackendTimeManager::start();
    RewardedAds::setConfig(GameConfig::RewardedAdsId());
    RewardedAds::setRewardedVideoEnabled(true);
    // Waiting is bounded: `await` throws after 7200 frames, which is two minutes of virtual time.
    await(LoadingTasksExtensions::executeTask(create(
        "LoadedGame",
        {EssentialLoading::getPreConsentLoadingTasks(), RewardedAds::getInitAndWaitLoadingTask(),
         finish(InitialGameLoader::maxConsent()), ResourcesLoading::getResourcesLoadingTask(),
         EssentialLoading::getPostConsentLoadingTasks(),
         createDelayed([] { return ApiAuth::Instance().getLoadingTask(empty()); })})));
}

// Members go before the base class, so the reset in `~Harness` alone would come after the server
// is gone.
LoadedGame::~LoadedGame() {
    // While the server still listens.
    reset();
}

void LoadedGame::logInAgain() {
    // Wraps the callback in a task, so that `await` can run frames until `done` is called.
    await(whenCalled<void>(
        [](auto done) { ApiAuth::Instance().reAuthenticateUsingData(empty(), done); }));
}

bool LoadedGame::sync() {
    return await(ApiPendingActions::Instance().updatePlayerFromBackendAsync(8));
}

void LoadedGame::skipTime(std::int64_t milliseconds) {
    Clock::advance(milliseconds);
    // However long the jump, the game sees it as a single frame.
    runFrames();
}

void LoadedGame::setPlayerLevel(int level) {
    ApiPendingActions::Instance().addAction(
        makeRef<ExperienceSaveAction>(PlayerExperience{level, 0}));
}

void LoadedGame::touch(InputEvent::Type type, Vec2 position) {
    InputEvent event;
    event.type = type;
    // Tests give world positions, while input events carry pixels.
    event.position = UiRoot::toPixels(position);
    UiRoot::handleInput(event);
}

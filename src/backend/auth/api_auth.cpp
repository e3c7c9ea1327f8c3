#include "backend/auth/api_auth.h"

#include "app/loading/load_game.h"
#include "app/scenes/loading_scene.h"
#include "backend/auth/api_loading.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "core/loading/loading_task_v2.h"
#include "economy/payments/payments_manager.h"
#include "game/startup/initial_game_loader.h"
#include "game/startup/manager_loading.h"
#include "game/startup/service_loading.h"

using namespace LoadingTaskV2;

namespace {

Ref<ILoadingTaskV2> getServerConnectionTasks() {
    return createWeighted("ApiAuth.ServerConnectionTasks",
                          {
                              {create("InitApi", [] { ApiV2::Instance().init(); }), 1},
                              // TODO(friends): the check that the profiles are merged.
                              {empty(), 10},
                              {create("PerformApiAuth", ApiLoading::performApiAuth), 50},
                              {finish(ApiAuth::loadingRequirement()), 1},
                              // TODO(friends): fork the loading of friends and of opponents.
                              {empty(), 30},
                          });
}

} // namespace

const LoadingRequirement& ApiAuth::loadingRequirement() {
    static const LoadingRequirement requirement("BackendLoading");
    return requirement;
}

Ref<ILoadingTaskV2> ApiAuth::getLoadingTask(Ref<ILoadingTaskV2> finalTask, CallbackVoid callback) {
    const auto start = [this] { isGameLoadingInProcess_ = true; };
    const auto waitForStore = [] { return PaymentsManager::Instance().waitForStoreIsReady(); };
    const auto finishLoading = [this, callback] {
        isGameLoadingInProcess_ = false;
        callback();
        LoadGame::checkTime();
    };
    return createWeighted("ApiAuth", {
                                         {create("start", this, start), 1},
                                         {getServerConnectionTasks(), 70},
                                         {waitFor(InitialGameLoader::heavyTasks()), 1},
                                         {ManagerLoading::getLoadingTask(), 10},
                                         // TODO(events): finish "MatchMakingLoading".
                                         {empty(), 1},
                                         {forkTask(create("waitForStore", waitForStore)), 10},
                                         {finalTask, 10},
                                         {create("finishLoading", this, finishLoading), 0},
                                     });
}

void ApiAuth::reAuthenticateUsingData(Ref<ILoadingTaskV2> finalTask, CallbackVoid callback) {
    LocalApi::ManagersContext().unsubscribeAll();
    ManagerLoading::reloginManagers();
    const LoadingTasks steps{finish(InitialGameLoader::oneTimeTasks()),
                             AnalyticsLoading::getReloadingTask(),
                             getLoadingTask(finalTask, callback)};
    LoadingScene::planLoadingTaskForNowOrLater("ApiAuth::reAuthenticateUsingData",
                                               LoadingScene::Style::Loading,
                                               create("OneTimeTasks", steps));
}

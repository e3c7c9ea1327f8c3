/*
 * Builds the list of loading steps that leads from no connection to running managers, and replays
 * it for a re-login. `getLoadingTask` puts the connection steps and the managers between a first
 * and a last step that switch `isGameLoadingInProcess_`; `reAuthenticateUsingData` puts the
 * teardown in front of the same list. The game's own steps come from the object given to
 * `setGame`, which must therefore be called before a list is built.
 */
#include "backend/auth/api_auth.h"

#include "backend/auth/api_loading.h"
#include "backend/auth/game_log_in.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "core/loading/loading_task_v2.h"

using namespace LoadingTaskV2;

namespace {

/// Outlives the resets of the tests' processes, as the roof gives it only once.
const IGameLogIn*& gameLogIn() {
    // Handed out by reference, so that `setGame` can assign through it; while it is null, `game()`
    // throws.
    static const IGameLogIn* game = nullptr;
    return game;
}

// `performApiAuth` ends only on success, so "BackendLoading", finished in the step after it,
// stands for an accepted log-in and not for a mere attempt.
Ref<ILoadingTaskV2> getServerConnectionTasks() {
    return createWeighted("ApiAuth.ServerConnectionTasks",
                          {
                              {create("InitApi", [] { ApiV2::Instance().init(); }), 1},
                              {ApiAuth::game().profilesMergedCheck(), 10},
                              {create("PerformApiAuth", ApiLoading::performApiAuth), 50},
                              {finish(ApiAuth::loadingRequirement()), 1},
                              // The opponents load in the background and weigh nothing on the bar.
                              {ApiAuth::game().backgroundLoading(), 0},
                              {forkTask(ApiAuth::game().friendsLoading()), 30},
                          });
}

} // namespace

const LoadingRequirement& ApiAuth::loadingRequirement() {
    static const LoadingRequirement requirement("BackendLoading");
    return requirement;
}

// Keeps only the address, so the object must outlive every later call of `game()`.
void ApiAuth::setGame(const IGameLogIn& game) {
    gameLogIn() = &game;
}

const IGameLogIn& ApiAuth::game() {
    if (!gameLogIn()) {
        throw std::logic_error("ApiAuth: the game's part of the log-in is not set");
    }
    return *gameLogIn();
}

Ref<ILoadingTaskV2> ApiAuth::getLoadingTask(Ref<ILoadingTaskV2> finalTask, CallbackVoid callback) {
    const auto start = [this] { isGameLoadingInProcess_ = true; };
    const auto waitForStore = [] { return game().waitForStore(); };
    // The flag is cleared first, so that the callback and `onLoadingFinished`, which may ask for
    // another reload, already see this loading as over.
    const auto finishLoading = [this, callback] {
        isGameLoadingInProcess_ = false;
        callback();
        game().onLoadingFinished();
    };
    return createWeighted("ApiAuth", {
                                         {create("start", this, start), 1},
                                         {getServerConnectionTasks(), 70},
                                         {waitFor(game().heavyTasks()), 1},
                                         {game().managerLoading(), 10},
                                         {finish(game().managersLoadedRequirements()), 1},
                                         {forkTask(create("waitForStore", waitForStore)), 10},
                                         {finalTask, 10},
                                         {create("finishLoading", this, finishLoading), 0},
                                     });
}

// The first two calls act at once, while the steps run only when `planLoading` gets to them. Until
// the list's "start" step has run, `isGameLoadingInProcess` is not yet set by this call.
void ApiAuth::reAuthenticateUsingData(Ref<ILoadingTaskV2> finalTask, CallbackVoid callback) {
    LocalApi::ManagersContext().unsubscribeAll();
    game().reloginManagers();
    const LoadingTasks steps{finish(game().oneTimeTasks()), game().analyticsReloading(),
                             getLoadingTask(finalTask, callback)};
    game().planLoading("ApiAuth::reAuthenticateUsingData", create("OneTimeTasks", steps));
}

/*
 * Picks the scene that a loading ends with, and runs the reload that gets valid server time again.
 * `updateBackendTime` starts `reloadGame`, whose end calls `checkTime`, which may ask for the next
 * reload if the time is still invalid. A process-wide flag marks a reload from its first step to
 * its end, and `updateBackendTime` starts no second one meanwhile.
 */
#include "app/loading/load_game.h"
#include "app/events/merge_game_event.h"

#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "app/scenes/scene_switch_task.h"
#include "backend/auth/api_auth.h"
#include "core/loading/loading_task_v2.h"
#include "core/util/process_wide.h"
#include "framework/patterns/provided.h"
#include "framework/time/backend_time.h"
#include "platform/base/log.h"

namespace LoadGame {
namespace {

struct GameLoads {
    // A later reload leaves this true, so code that needs the managers must ask `isReloading` as
    // well.
    bool isGameReady = false;
    bool isTimeUpdateInProgress = false;
};

/// Outlives the resets of the tests' processes, as the roof sets it only once.
Callback<Ref<ILoadingTaskV2>()>& redirectOnStart() {
    static Callback<Ref<ILoadingTaskV2>()> redirect;
    return redirect;
}

Ref<ILoadingTaskV2> createOpenFirstSceneTask() {
    const Ref<ILoadingTaskV2> redirect = redirectOnStart()();
    return redirect ? redirect : MapScene::getLoadingTask();
}

} // namespace

void setRedirectOnStart(Callback<Ref<ILoadingTaskV2>()> redirect) {
    redirectOnStart() = std::move(redirect);
}

Ref<ILoadingTaskV2> getOpenFirstSceneTask() {
    return LoadingTaskV2::createDelayed(&createOpenFirstSceneTask);
}

void reloadGame(Ref<ILoadingTaskV2> task, CallbackVoid callback) {
    // Set before the scene closes, so that code run by the closing already sees a reload.
    processWide<GameLoads>().isTimeUpdateInProgress = true;
    // The player is dropped at once. A scene that ran on under the fade to the loading screen would
    // have its timers, animations and buttons reach for that player.
    if (!LoadingScene::IsInteractiveLoadingActive()) {
        SceneSwitchTask::closeActiveSceneNow();
    }
    ApiAuth::Instance().reAuthenticateUsingData(task ? task : getOpenFirstSceneTask(), [callback] {
        Log::warning("[LoadGame] Game Reload Complete");
        // Cleared before `checkTime`, whose demand would otherwise be turned away as a reload in
        // process. If that starts a new reload, the flag is true again by the time the callback
        // runs.
        processWide<GameLoads>().isTimeUpdateInProgress = false;
        checkTime();
        callback();
    });
}

bool isReloading() {
    return processWide<GameLoads>().isTimeUpdateInProgress;
}

void updateBackendTime(bool isRequired) {
    if (!isRequired) {
        return;
    }
    // A demand turned away is not kept for later; a reload under way looks at the time itself when
    // it ends.
    if (ApiAuth::Instance().isGameLoadingInProcess() ||
        processWide<GameLoads>().isTimeUpdateInProgress) {
        Log::warning("[LoadGame] backend reload is in process");
        return;
    }
    Log::warning("[LoadGame] backend time reload required");
    reloadGame();
}

void checkTime() {
    if (isTimeInvalid()) {
        Log::error("[LoadGame] game loading finished but time is still invalid. Reload again");
        updateBackendTime(true);
    }
}

bool isTimeInvalid() {
    return !BackendTime::isTimeValid();
}

bool IsGameReady() {
    return processWide<GameLoads>().isGameReady;
}

void markGameAsReady() {
    processWide<GameLoads>().isGameReady = true;
}

Ref<IMergeGameEvent> getCurrentMergeGameEvent(std::string_view lastRenderedEpisodeId) {
    for (const Ref<IMergeGameEvent>& event : Provided<IMergeGameEvents>::get().activeEvents()) {
        if (event->eventId() == lastRenderedEpisodeId) {
            return event;
        }
    }
    return nullptr;
}

} // namespace LoadGame

/*
 * Builds the loading tasks that go with a change of scene and the short identifiers that AnrCheck
 * receives. A process-wide history holds the scene counter and whether the first loading has
 * finished. Making a scene identifier advances the counter, while pop-up identifiers only read it,
 * so those made later share the number of the latest scene.
 */
#include "app/scenes/every_scene_loading.h"

#include "backend/pending/api_pending_actions.h"
#include "core/loading/loading_task_v2.h"
#include "core/util/process_wide.h"
#include "framework/ads/interstitial_video_manager.h"
#include "framework/ads/rewarded_video_manager.h"
#include "services/bridge/anr_check.h"

#include <fmt/core.h>

namespace EverySceneLoading {
namespace {

/// The game starts the ad network itself, before it asks for consent.
constexpr bool MANUAL_INIT = true;

struct SceneHistory {
    int lastSceneId = 0;
    bool isFirstLoadingFinished = false;
};

void markFirstLoadingFinished() {
    processWide<SceneHistory>().isFirstLoadingFinished = true;
    AnrCheck::setMessage("FirstLd.fn");
}

} // namespace

std::string getSceneId(std::string_view sceneName) {
    // Counts up before formatting, so the first scene gets 1. Each call uses up a number, so call
    // it once per opening.
    return fmt::format("ScL.{}{}", AnrCheck::shortenName(sceneName),
                       ++processWide<SceneHistory>().lastSceneId);
}

std::string getPopUpId(std::string_view popUpName) {
    return fmt::format("P.{}{}", AnrCheck::shortenName(popUpName),
                       processWide<SceneHistory>().lastSceneId);
}

Ref<ILoadingTaskV2> getMarkSceneLoadTask(std::string_view sceneName) {
    // The identifier is made when the task is created, not when it runs; from then on pop-up
    // identifiers carry the new number, though the message changes only when the task runs.
    return LoadingTaskV2::create("AnrCheck",
                                 [id = getSceneId(sceneName)] { AnrCheck::setMessage(id); });
}

Ref<ILoadingTaskV2> getEverySceneLoadingTask(std::string_view sceneName) {
    return LoadingTaskV2::create("EverySceneLoading",
                                 {getMarkSceneLoadTask(sceneName),
                                  RewardedVideoManager::preloadVideoTaskV2(MANUAL_INIT),
                                  InterstitialVideoManager::preloadVideoTask(MANUAL_INIT),
                                  ApiPendingActions::Instance().createForceSaveLoadingTask()});
}

Ref<ILoadingTaskV2> getOnFirstLoadingFinishedTask() {
    using namespace LoadingTaskV2;
    // Checked when the task is created. The flag is set by the last entry below, so a second task
    // requested before that has run is not empty.
    if (processWide<SceneHistory>().isFirstLoadingFinished) {
        return empty();
    }
    return create("OnFirstLoadingFinished",
                  {RewardedVideoManager::preloadVideoTaskV2(MANUAL_INIT),
                   InterstitialVideoManager::preloadVideoTask(MANUAL_INIT),
                   create("markFirstLoadingFinished", markFirstLoadingFinished)});
}

} // namespace EverySceneLoading

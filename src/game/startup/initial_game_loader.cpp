/*
 * Builds the weighted tree of tasks for the first loading and starts it on the loading scene.
 * After one skipped frame the essential tasks run, with consent and resources forked beside them,
 * and the log-in that opens the first scene comes last. Parts wrapped in createDelayed are built
 * when the tree reaches them, so they see what the earlier steps have left behind.
 */
#include "game/startup/initial_game_loader.h"

#include "app/config/game_config.h"
#include "app/loading/load_game.h"
#include "app/scenes/loading_scene.h"
#include "backend/auth/api_auth.h"
#include "core/json/json.h"
#include "core/loading/loading_task_v2.h"
#include "game/startup/essential_loading.h"
#include "game/startup/service_loading.h"
#include "platform/base/log.h"
#include "popups/ui/terms_of_service.h"
#include "services/ads/rewarded_ads.h"

namespace InitialGameLoader {
namespace {

using namespace LoadingTaskV2;

// Must run before getConsentTask(), which asks RewardedAds for its initialisation task.
void configureRewardedVideo() {
    RewardedAds::setConfig(GameConfig::RewardedAdsId());
    RewardedAds::setRewardedVideoEnabled(true);
}

// Chooses when the step is reached, not when the tree is built: with consent already given there
// is nothing to do, otherwise the prompt waits behind the heavy tasks.
Ref<ILoadingTaskV2> checkConsentLater() {
    if (EnsureTermsOfServiceRoute::hasConsent()) {
        return empty();
    }
    return create("InitialGameLoader.checkConsent",
                  {waitFor(heavyTasks()), EnsureTermsOfServiceRoute::showConsentLoadingTask()});
}

// maxConsent is marked as finished last, so whatever waits for it is held until the consent check
// is over. The weights are shares relative to each other, not percentages: they add up to 92 here
// and to 105 in the first loading tasks.
Ref<ILoadingTaskV2> getConsentTask() {
    return createWeighted("InitialGameLoader.getConsent",
                          {
                              {RewardedAds::getInitAndWaitLoadingTask(), 90},
                              {createDelayed(&checkConsentLater), 1},
                              {finish(maxConsent()), 1},
                          });
}

// Passed to createDelayed, so the log-in and the task that opens the first scene are not asked for
// until social loading is done.
Ref<ILoadingTaskV2> createFinalLoadingTasks() {
    return ApiAuth::Instance().getLoadingTask(LoadGame::getOpenFirstSceneTask(), [] {
        Log::info("[InitialGameLoader] initial game loading finished");
    });
}

// The calls inside the list run while it is being built, which is why the rewarded video is
// configured above it. The forked entries do not hold up the ones after them.
Ref<ILoadingTaskV2> createFirstLoadingTasks() {
    configureRewardedVideo();
    return createWeighted("InitialGameLoader.FirstLoadingTasks",
                          {
                              {EssentialLoading::getPreConsentLoadingTasks(), 9},
                              {forkTask(getConsentTask()), 5},
                              {forkTask(ResourcesLoading::getResourcesLoadingTask()), 25},
                              {EssentialLoading::getPostConsentLoadingTasks(), 5},
                              {waitFor(SocialLoading::loadingRequirement()), 1},
                              {createDelayed(&createFinalLoadingTasks), 60},
                          });
}

} // namespace

// Extends its own copy of the heavy tasks with the consent and the analytics requirement.
std::vector<LoadingRequirement> oneTimeTasks() {
    std::vector<LoadingRequirement> requirements = heavyTasks();
    requirements.push_back(maxConsent());
    requirements.push_back(AnalyticsLoading::loadingRequirement());
    return requirements;
}

Ref<ILoadingTaskV2> getInitialGameLoadingTask() {
    return createWeighted("InitialGameLoader",
                          {{createSkipFrame(), 1}, {createDelayed(&createFirstLoadingTasks), 99}});
}

void startInitialLoading() {
    LoadingScene::executeLoadingTaskInteractive("InitialGameLoader::startInitialLoading",
                                                LoadingScene::Style::Loading,
                                                getInitialGameLoadingTask());
}

} // namespace InitialGameLoader

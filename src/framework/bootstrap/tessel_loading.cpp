/*
 * Builds the tasks with which the framework joins the game's loading: one wraps the counters' own
 * `init`, and the two for videos come from their managers.
 */
#include "framework/bootstrap/tessel_loading.h"

#include "core/loading/loading_task_v2.h"
#include "framework/ads/interstitial_video_manager.h"
#include "framework/ads/rewarded_video_manager.h"
#include "framework/bootstrap/tessel_analytics.h"

namespace TesselLoading {

Ref<ILoadingTaskV2> getLoadingTask(const TesselFeatures& features) {
    using LoadingTaskV2::create;
    // The lambda holds its own reference to the api, as it may run after `features` is gone. It
    // asks for the instance only when run, and so reaches the manager that is current then.
    const auto loadCounters = [api = features.api] {
        return TesselAnalytics::Instance().init(api);
    };
    return create("TesselLoading", {create("TesselAnalytics", loadCounters)});
}

Ref<ILoadingTaskV2> getRewardedVideoLoadingTask(const TesselFeatures& features,
                                                RewardedVideoBasicConfig config) {
    return RewardedVideoManager::getLoadingTaskV2(features.api, std::move(config));
}

Ref<ILoadingTaskV2> getInterstitialVideoLoadingTask(const TesselFeatures& features,
                                                    InterstitialVideoBasicConfig config) {
    return InterstitialVideoManager::getLoadingTask(features.api, std::move(config));
}

} // namespace TesselLoading

#pragma once

#include "framework/ads/video_ad_config.h"
#include "framework/bootstrap/tessel_game_api.h"

class ILoadingTaskV2;

/// The framework's steps in the game's manager loading, which runs them at every log-in.
namespace TesselLoading {

/// Loads the player's counters.
Ref<ILoadingTaskV2> getLoadingTask(const TesselFeatures& features);
Ref<ILoadingTaskV2> getRewardedVideoLoadingTask(const TesselFeatures& features,
                                                RewardedVideoBasicConfig config);
Ref<ILoadingTaskV2> getInterstitialVideoLoadingTask(const TesselFeatures& features,
                                                    InterstitialVideoBasicConfig config);

} // namespace TesselLoading

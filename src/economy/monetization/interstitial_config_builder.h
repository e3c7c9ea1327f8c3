#pragma once

#include "framework/ads/video_ad_config.h"

/// How often interstitials may be shown, and to whom.
namespace InterstitialConfigBuilder {

InterstitialVideoBasicConfig getConfig();

} // namespace InterstitialConfigBuilder

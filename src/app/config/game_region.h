#pragma once

enum class GameRegion { Worldwide, China };
enum class GameRegionType { Worldwide, ChinaIOS, ChinaAndroid };

/// The market that the game is built for: worldwide, unless BUILD_CHINA is defined.
namespace GameRegionConfig {

#ifdef BUILD_CHINA
constexpr GameRegion currentRegion = GameRegion::China;
constexpr GameRegionType currentRegionType = GameRegionType::ChinaAndroid;
#else
constexpr GameRegion currentRegion = GameRegion::Worldwide;
constexpr GameRegionType currentRegionType = GameRegionType::Worldwide;
#endif

constexpr bool isRegion(GameRegion region) {
    return region == currentRegion;
}

} // namespace GameRegionConfig

/*
 * Holds the switches for a board's extra features, with defaults in the struct and two constant
 * sets that name just the values that depart from them.
 */
#pragma once

/// What a board offers besides merging.
struct MergeTableFeatures {
    bool rewardedVideoBubble = true;
    bool inventory = true;
    bool mainTutorials = true;
    bool howToPlay = false;
    bool trainFeature = false;
};

namespace MergeTableFeatureSets {

inline constexpr MergeTableFeatures mainGame{.trainFeature = true};
inline constexpr MergeTableFeatures inGameEvent{
    .rewardedVideoBubble = false, .inventory = false, .mainTutorials = false, .howToPlay = true};

} // namespace MergeTableFeatureSets

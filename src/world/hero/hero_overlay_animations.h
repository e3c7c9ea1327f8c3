#pragma once

#include <string>
#include <string_view>
#include <vector>

class JSONObject;

/// An effect that covers part of a hero while her look changes.
struct HeroOverlayAnimation {
    std::string id;
    /// The clip.
    std::string animation;
    /// Seconds from its start to the moment of the change.
    float changeStateDelay = 0;

    void fromJSON(const JSONObject& json);
};

struct HeroOverlayAnimationsList {
    /// The name of the skeleton that holds the clips.
    std::string animationsAsset;
    std::vector<HeroOverlayAnimation> overlayAnimations;

    const HeroOverlayAnimation* getOverlayAnimation(std::string_view id) const;

    void fromJSON(const JSONObject& json);
};

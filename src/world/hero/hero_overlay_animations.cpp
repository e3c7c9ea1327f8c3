/*
 * Loads a hero's overlay effects and finds one by id; an empty id is refused inside the predicate,
 * so it gives null even if some entry was left without an id.
 */
#include "world/hero/hero_overlay_animations.h"

#include "core/json/json.h"
#include "platform/base/lists.h"

void HeroOverlayAnimation::fromJSON(const JSONObject& json) {
    json.read("id", id).read("animation", animation).read("changeStateDelay", changeStateDelay);
}

const HeroOverlayAnimation*
HeroOverlayAnimationsList::getOverlayAnimation(std::string_view id) const {
    return Lists::findIf(overlayAnimations,
                         [&](const auto& each) { return !id.empty() && each.id == id; });
}

void HeroOverlayAnimationsList::fromJSON(const JSONObject& json) {
    json.read("animationsAsset", animationsAsset).read("overlayAnimations", overlayAnimations);
}

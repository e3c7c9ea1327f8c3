/*
 * Zooms a camera onto a zone of the world and back, running size and position together over the
 * same time. The target point is worked out for each axis in zoomed units and then divided by the
 * zoom.
 */
#include "world_view/map/episode_world_camera.h"

#include "core/tween/tween_manager.h"
#include "core/tween/ui_kit_tween.h"
#include "platform/ui/ui_root.h"

REGISTER_COMPONENT(EpisodeWorldCamera);

namespace {

/// One axis of the focus point, in zoomed units. `half` is half of what is seen of the world.
float focusAlong(float Vec2::* axis, const Rect& zone, float zoom, const Rect& world, float half) {
    // Only the part of the zone that is visible without zoom is centred.
    const float center =
        (std::max(zone.min.*axis, -half) + std::min(zone.max.*axis, half)) / 2 * zoom;
    // Empty space past an edge pushes the focus back. For a world from -500 to 500, a half of 500,
    // a zone from 300 to 500 and zoom 2, the centre is 800 and 300 would be empty, so the focus is
    // 500, or 250 unzoomed.
    const float emptyAfter = half - (world.max.*axis * zoom - center);
    const float emptyBefore = half - (center - world.min.*axis * zoom);
    return center - world.center().*axis - std::max(emptyAfter, 0.0f) + std::max(emptyBefore, 0.0f);
}

} // namespace

Vec2 EpisodeWorldCamera::focusPoint(const Rect& zone, float zoomLevel, const Rect& world,
                                    Vec2 screenSize) {
    const Vec2 half =
        Vec2{std::min(world.width(), screenSize.x), std::min(world.height(), screenSize.y)} / 2;
    return Vec2{focusAlong(&Vec2::x, zone, zoomLevel, world, half.x),
                focusAlong(&Vec2::y, zone, zoomLevel, world, half.y)} /
           zoomLevel;
}

Task<void> EpisodeWorldCamera::focusCameraOnBounds(const Rect& zone, float zoomLevel,
                                                   const Rect& world) {
    if (zoomLevel < 1) {
        return completedTask();
    }
    return focusCamera(ORIGINAL_CAMERA_SIZE / zoomLevel,
                       focusPoint(zone, zoomLevel, world, UiRoot::size()));
}

Task<void> EpisodeWorldCamera::resetCameraFocus() {
    return focusCamera(ORIGINAL_CAMERA_SIZE, {});
}

Task<void> EpisodeWorldCamera::focusCamera(float size, Vec2 position) {
    UTweenManager& tween = UTweenManager::of(*this);
    const UTweenAction zoom = UiKitTween::OrthographicSizeTo.createAction(ANIMATION_DURATION, size);
    const UTweenAction move = UTweenAction::MoveTo(ANIMATION_DURATION, position);
    // The zoom goes first because it replaces the camera's running actions; the move is then added
    // beside it.
    return whenAll({tween.replaceActionsAndWait(camera_, zoom.eased(Easing::EaseOut)),
                    tween.runActionAndWait(camera_, move.eased(Easing::EaseOut))});
}

#pragma once

#include "platform/ui/camera.h"
#include "platform/ui/widgets.h"

/// Zooms the map onto a part of its world and back. The player does not steer it.
class EpisodeWorldCamera : public Component {
public:
    static constexpr float ORIGINAL_CAMERA_SIZE = 1;
    static constexpr float ANIMATION_DURATION = 0.4f;

    /// Where the camera looks to show the zone that much larger, without showing anything beyond
    /// the world's edges.
    static Vec2 focusPoint(const Rect& zone, float zoomLevel, const Rect& world, Vec2 screenSize);

    /// A zoom level below 1 leaves the camera where it is.
    Task<void> focusCameraOnBounds(const Rect& zone, float zoomLevel, const Rect& world);
    Task<void> resetCameraFocus();

    /// The space in which zones are given.
    Camera& camera() const { return *camera_; }

private:
    Task<void> focusCamera(float size, Vec2 position);

    Child<Camera> camera_{this};
};

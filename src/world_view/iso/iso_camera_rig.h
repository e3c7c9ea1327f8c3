#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "world/content/isometric.h"

#include <array>

/// Where a camera over an isometric map is and is going. It glides to its targets, and keeps its
/// view within the diamond of four borders.
class IsoCameraRig {
public:
    enum class CameraBorder { Top, Bottom, Left, Right };

    /// The border runs through that point of the map. All four, and then `updateAnglePoints`.
    void registerBorder(CameraBorder type, Vec3 isoPosition);
    void updateAnglePoints();
    /// The screen's width over its height.
    void setAspect(float aspect) { aspect_ = aspect; }

    /// `callback` runs on arrival or when another glide takes over; a jump drops it.
    void setCameraPosition(Vec2 position, bool animate, CallbackVoid callback = {});
    Vec2 getCameraPosition() const { return position_; }
    /// What it sees.
    Rect getCameraSize() const;
    /// Half the height of that.
    float getCameraZoom() const;
    /// World units to one unit of a screen of that height.
    float unitsPerScreenUnit(float screenHeight) const {
        return 2 * getCameraZoom() / screenHeight;
    }

    /// From 0, the farthest, to 1. Set at once it may go a little beyond, and then springs back.
    void setZoomLevel(float level, bool animate);
    float zoomLevel() const { return zoomLevel_; }
    float nextZoomLevel() const { return nextZoomLevel_; }
    void setTemporaryZoomLevel(float level);
    void removeTemporaryZoomLevel();
    void stopZoomAnimation() { nextZoomLevel_ = zoomLevel_; }

    void animateZoom(float seconds);
    void animatePosition(float seconds);

private:
    static constexpr float StartZoomLevel = 0.5f;

    /// y = slope x + intercept.
    struct Line {
        float slope = 0;
        float intercept = 0;
    };

    void applyZoomLevel(float level);
    Vec2 clamped(Vec2 position) const;
    bool hasArrivedAt(Vec2 position) const;

    std::array<Line, 4> borders_;
    /// The box around the diamond.
    Rect extent_;
    float aspect_ = 1;

    bool hasStartPositionSet_ = false;
    Vec2 position_;
    Vec2 nextCameraPosition_;
    Vec2 cameraVelocity_;
    CallbackVoid nextCameraPositionCallback_;

    float zoomLevel_ = StartZoomLevel;
    float nextZoomLevel_ = StartZoomLevel;
    float zoomVelocity_ = 0;
    std::optional<float> temporaryZoomLevel_;
    float temporaryPreviousZoomLevel_ = 0;
};

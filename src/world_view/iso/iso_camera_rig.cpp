/*
 * Eases a view over an isometric map toward a target position and a target zoom level. Setters
 * either jump or store a target, and animateZoom and animatePosition carry the values on by one
 * frame's seconds. Positions are held to a range worked out from the four borders, so all of these
 * must be registered and updateAnglePoints called before the first position is set. The range
 * depends on zoom and aspect, which is why the position target is clamped again when either may
 * have changed.
 */
#include "world_view/iso/iso_camera_rig.h"

#include "platform/base/arithmetic.h"

#include <cmath>

namespace {

/// The heights of the map that are seen at zoom levels 0 and 1.
constexpr float MinZoomIsoHeight = 22;
constexpr float MaxZoomIsoHeight = 12;
// A level set at once may therefore run from -0.5 to 1.2.
constexpr float OverZoomMin = 0.5f;
constexpr float OverZoomMax = 0.2f;
constexpr float ZoomTime = 0.3f;
constexpr float CameraTime = 0.3f;
constexpr float TOLERANCE = 0.0001f;
constexpr float ARRIVAL_DISTANCE = 0.13f;

const float SLOPE = std::tan(Math::toRadians(Isometric::IsoAngle));

float cameraSizeFor(float isoHeight) {
    return Isometric::IsoToScreen({0, isoHeight, 0}).y / 2;
}

/// One step of a critically damped spring, which takes about `smoothTime` to arrive.
template <class T>
T smoothDamp(T from, T to, T& velocity, float smoothTime, float seconds) {
    // This is the exact solution for a fixed target, so splitting the time into more frames does
    // not change the path. From rest, 0.406 of the distance is left after one smoothTime: (1 + 2)
    // * e^-2.
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * seconds);
    const T offset = from - to;
    const T push = (velocity + offset * stiffness) * seconds;
    velocity = (velocity - push * stiffness) * decay;
    return to + (offset + push) * decay;
}

} // namespace

void IsoCameraRig::registerBorder(CameraBorder type, Vec3 isoPosition) {
    const Vec3 point = Isometric::IsoToScreen(isoPosition);
    const float slope = type == CameraBorder::Top || type == CameraBorder::Bottom ? SLOPE : -SLOPE;
    // The enum's order is the array's order, and updateAnglePoints unpacks the lines by it.
    borders_[static_cast<int>(type)] = {slope, point.y - point.x * slope};
}

void IsoCameraRig::updateAnglePoints() {
    const auto corner = [](const Line& a, const Line& b) {
        // The two slopes must differ. The pairs used below join borders of opposite slope.
        const float x = (b.intercept - a.intercept) / (a.slope - b.slope);
        return Vec2{x, a.intercept + a.slope * x};
    };
    const auto& [top, bottom, left, right] = borders_;
    extent_ = {{corner(top, left).x, corner(bottom, left).y},
               {corner(bottom, right).x, corner(top, right).y}};
}

Vec2 IsoCameraRig::clamped(Vec2 position) const {
    const Vec2 half = getCameraSize().size() / 2;
    // Each axis loses what the view's corner needs to stay behind a sloping border. With a slope
    // of 0.5 and a half view of 4 by 3, that is 10 on x and 5 on y.
    const Rect range = extent_.grown(-Vec2{half.y / SLOPE + half.x, half.x * SLOPE + half.y});
    // A view larger than the diamond stays at the range's upper end.
    return {std::min(std::max(position.x, range.min.x), range.max.x),
            std::min(std::max(position.y, range.min.y), range.max.y)};
}

bool IsoCameraRig::hasArrivedAt(Vec2 position) const {
    return distance(position_, position) <= ARRIVAL_DISTANCE;
}

void IsoCameraRig::setCameraPosition(Vec2 position, bool animate, CallbackVoid callback) {
    hasStartPositionSet_ = true;
    position = clamped(position);
    if (!animate) {
        position_ = nextCameraPosition_ = position;
        // The pending callback is dropped before the new one runs, so a callback that starts a
        // glide keeps its own.
        nextCameraPositionCallback_ = {};
        callback();
        return;
    }
    cameraVelocity_ = {};
    if (hasArrivedAt(position)) {
        callback();
        return;
    }
    nextCameraPosition_ = position;
    // The new target and callback are stored before the old callback runs, so whatever that one
    // sets wins.
    std::exchange(nextCameraPositionCallback_, std::move(callback))();
}

Rect IsoCameraRig::getCameraSize() const {
    return Rect::around(position_, Vec2{aspect_, 1} * 2 * getCameraZoom());
}

float IsoCameraRig::getCameraZoom() const {
    return Math::lerp(cameraSizeFor(MinZoomIsoHeight), cameraSizeFor(MaxZoomIsoHeight), zoomLevel_);
}

void IsoCameraRig::setZoomLevel(float level, bool animate) {
    if (animate) {
        zoomVelocity_ = 0;
    } else {
        applyZoomLevel(level);
    }
    // The target stays within 0 and 1 even when the applied level does not. Setting 1.5 at once
    // applies 1.2, and animateZoom then springs back to 1.
    nextZoomLevel_ = Math::clamp01(level);
}

void IsoCameraRig::applyZoomLevel(float level) {
    zoomLevel_ = temporaryZoomLevel_ ? level : Math::clamp(level, -OverZoomMin, 1 + OverZoomMax);
    if (hasStartPositionSet_) {
        nextCameraPosition_ = clamped(nextCameraPosition_);
    }
}

void IsoCameraRig::setTemporaryZoomLevel(float level) {
    // Only the first temporary level saves the current one, so replacing it with another keeps the
    // way back.
    if (!temporaryZoomLevel_) {
        temporaryPreviousZoomLevel_ = zoomLevel_;
    }
    temporaryZoomLevel_ = level;
    zoomVelocity_ = 0;
}

void IsoCameraRig::removeTemporaryZoomLevel() {
    temporaryZoomLevel_.reset();
    setZoomLevel(temporaryPreviousZoomLevel_, true);
}

void IsoCameraRig::animateZoom(float seconds) {
    const float target = temporaryZoomLevel_.value_or(nextZoomLevel_);
    if (std::abs(target - zoomLevel_) > TOLERANCE) {
        applyZoomLevel(smoothDamp(zoomLevel_, target, zoomVelocity_, ZoomTime, seconds));
    }
}

void IsoCameraRig::animatePosition(float seconds) {
    if (hasArrivedAt(nextCameraPosition_)) {
        // Arrival is up to 0.13 short, and the target moves to the camera rather than the camera
        // jumping to the target.
        nextCameraPosition_ = position_;
        std::exchange(nextCameraPositionCallback_, {})();
        return;
    }
    nextCameraPosition_ = clamped(nextCameraPosition_);
    position_ = smoothDamp(position_, nextCameraPosition_, cameraVelocity_, CameraTime, seconds);
}

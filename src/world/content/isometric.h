#pragma once

#include "platform/base/geometry.h"

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec2 xy() const { return {x, y}; }

    bool operator==(const Vec3&) const = default;
};

/// The projection between a room's isometric space and the screen.
namespace Isometric {

/// Degrees: a floor tile is twice as wide as it is high.
inline constexpr float IsoAngle = 26.565f;

inline constexpr Vec2 North{1, 0};
inline constexpr Vec2 South{-1, 0};
inline constexpr Vec2 East{0, -1};
inline constexpr Vec2 West{0, 1};
inline constexpr Vec2 NorthEast = North + East;
inline constexpr Vec2 NorthWest = North + West;
inline constexpr Vec2 SouthEast = South + East;
inline constexpr Vec2 SouthWest = South + West;

Vec3 IsoToScreen(Vec3 point);
Vec3 ScreenToIso(Vec3 point);

} // namespace Isometric

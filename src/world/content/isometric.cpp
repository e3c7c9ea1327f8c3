/*
 * Turns points between room space and the screen by two rotations, about the vertical axis and
 * then about the horizontal one.
 */
#include "world/content/isometric.h"

#include "platform/base/arithmetic.h"

#include <cmath>

namespace {

// The sine of the tilt is tan(26.565°), about 0.5, so the tilt is -30 degrees. The floor step (1,
// 0, 0) lands at about x 0.707, y 0.354: twice as wide as high.
const float TILT = -std::asin(std::tan(Math::toRadians(Isometric::IsoAngle)));
constexpr float TURN = Math::toRadians(-45);

Vec3 rotateAboutX(Vec3 p, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {p.x, p.y * cosine - p.z * sine, p.y * sine + p.z * cosine};
}

Vec3 rotateAboutY(Vec3 p, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {p.x * cosine + p.z * sine, p.y, p.z * cosine - p.x * sine};
}

} // namespace

Vec3 Isometric::IsoToScreen(Vec3 point) {
    return rotateAboutX(rotateAboutY(point, TURN), TILT);
}

// Undoes the two turns in reverse order. It needs the z that `IsoToScreen` gave, not just the
// screen's x and y.
Vec3 Isometric::ScreenToIso(Vec3 point) {
    return rotateAboutY(rotateAboutX(point, -TILT), -TURN);
}

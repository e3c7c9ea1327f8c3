/*
 * Holds the plane geometry that needs the maths library or more than a line: lengths, rectangle
 * bounds, colour parsing and transforms. An `Affine` is built from its parts, applied to points or
 * rectangles, and inverted to map back.
 */
#include "platform/base/geometry.h"

#include "platform/base/arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

Vec2 Vec2::normalized() const {
    const float size = length();
    return size > 0 ? *this / size : Vec2{};
}

float distance(Vec2 from, Vec2 to) {
    return (to - from).length();
}

Rect Rect::united(const Rect& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

// Rectangles that do not meet give a `min` beyond `max`, which `isEmpty` reports as empty.
Rect Rect::intersected(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Every character must be a hex digit, and the length then picks the form: "#FF000080" is red
    // with alpha 128/255, about 0.5. Empty text passes this check but fails both lengths.
    if (std::from_chars(text.data(), end, value, 16).ptr != end) {
        return std::nullopt;
    }
    if (text.size() == 6) {
        return fromRgb(value);
    }
    if (text.size() == 8) {
        return fromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255);
    }
    return std::nullopt;
}

Color lerp(Color from, Color to, float share) {
    return {Math::lerp(from.r, to.r, share), Math::lerp(from.g, to.g, share),
            Math::lerp(from.b, to.b, share), Math::lerp(from.a, to.a, share)};
}

Affine Affine::from(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) {
        return {{scale.x, 0}, {0, scale.y}, position};
    }
    const float sine = std::sin(Math::toRadians(degrees));
    const float cosine = std::cos(Math::toRadians(degrees));
    // Each axis is turned first and then stretched by its own factor, which equals scaling before
    // turning. At 90 degrees the x axis points to (0, 1), up to rounding.
    return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

// The centre maps to the centre, and each side sums what both axes add to it. Absolute values keep
// mirrored or turned axes from cancelling out: a 2 by 2 square turned by 45 degrees gets bounds
// about 2.83 wide.
Rect Affine::apply(const Rect& rect) const {
    const Vec2 size = rect.size();
    return Rect::around(apply(rect.center()),
                        {std::abs(xAxis.x * size.x) + std::abs(yAxis.x * size.y),
                         std::abs(xAxis.y * size.x) + std::abs(yAxis.y * size.y)});
}

Affine Affine::inverse() const {
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    if (determinant == 0) {
        return {{}, {}, {}};
    }
    Affine result{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    // Needs the inverted axes set just above. With scale 2 and origin (4, 0) the axes become 0.5
    // and the origin (-2, 0), so (4, 0) maps back to zero.
    result.origin = -result.applyToVector(origin);
    return result;
}

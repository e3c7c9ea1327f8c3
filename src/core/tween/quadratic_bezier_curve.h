#pragma once

#include "platform/base/geometry.h"

/// The parabola between two points that passes through a third at half progress.
struct QuadraticBezierCurve {
    Vec2 maxPoint;

    /// The control point.
    constexpr Vec2 findCenterPoint(Vec2 start, Vec2 end) const {
        return maxPoint * 2 - (start + end) / 2;
    }

    constexpr Vec2 getNextPoint(Vec2 start, Vec2 end, float progress) const {
        const float rest = 1 - progress;
        return start * (rest * rest) + findCenterPoint(start, end) * (2 * rest * progress) +
               end * (progress * progress);
    }
};

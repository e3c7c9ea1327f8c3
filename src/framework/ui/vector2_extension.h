#pragma once

#include "platform/base/geometry.h"

namespace Vector2Extension {

/// Turns the vector counter-clockwise.
inline Vec2 Rotate(Vec2 vector, float degrees) {
    return Affine::from({}, degrees).applyToVector(vector);
}

} // namespace Vector2Extension

#pragma once

#include "platform/base/geometry.h"

#include <optional>

class Driver;

/// Reads off the screen what a tutorial asks of the player.
namespace LessonReader {

/// A drag between two world positions, or a tap if they are the same.
struct Gesture {
    void perform(Driver& driver) const;

    Vec2 from;
    Vec2 to;
};

bool isWindowShown();
/// What a player would do who goes only by the hand, the continue button or the spotlight.
std::optional<Gesture> suggestedGesture();

} // namespace LessonReader

#pragma once

#include "platform/base/geometry.h"

#include <string>

/// One thing that the player did. The mouse is the one finger.
struct InputEvent {
    enum class Type {
        Press,
        /// A drag while pressed, a hover otherwise.
        Move,
        Release,
        /// The touch ends without counting as a tap, as when the game is paused.
        Cancel,
        Wheel,
        /// The back key: Escape.
        Back,
        Text,
        Backspace,
        Enter,
    };

    Type type = Type::Press;
    /// In pixels from the screen's bottom left corner.
    Vec2 position;
    /// For `Wheel`: notches, positive away from the player and to the right.
    Vec2 wheel;
    /// For `Text`: what was typed, in UTF-8.
    std::string text;
};

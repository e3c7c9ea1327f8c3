#pragma once

/// Whether someone is playing. What moves for ever only to look alive (a breathing hero, a hopping
/// arrow, a twinkle) comes to rest at the end of a round once nobody has touched the game for a
/// while, and goes on at the next touch: a screen left alone then shows the same frame, and costs
/// nothing to show.
namespace PlayerPresence {

/// Of frame time without a touch, a key or a move of the pointer.
constexpr double SECONDS_BEFORE_AWAY = 10;

/// Called by whoever delivers input, in the frame that it arrives.
void noteInput();
bool isAway();

} // namespace PlayerPresence

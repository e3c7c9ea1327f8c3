#pragma once

#include "platform/base/geometry.h"

#include <span>
#include <vector>

/// Where the pins over a progress bar stand. Pins that fit stand at the middles of their stretches
/// in one row, at full size; where they crowd, every other one steps up into a second row and all
/// shrink a little, so that each pin's head stays clear of its neighbours' and every pin stays
/// over the bar. The order of the pins is kept.
struct PinRows {
    /// Of every pin.
    float scale = 1;
    /// For each pin: x along the bar, and how far it stands above the first row.
    std::vector<Vec2> places;
};

/// `middles` are the preferred x of the pins, left to right, on a bar from −halfBar to halfBar;
/// `pinSize` is a pin's size at scale 1, its head being a circle as wide as the pin at its top.
PinRows placePins(std::span<const float> middles, Vec2 pinSize, float halfBar);

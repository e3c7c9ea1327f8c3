#pragma once

#include "platform/render/image.h"

/// How much of each pixel a shape covers, from 0 to 255, top row first.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};

/// The shape with a margin of `spread` pixels, as an image whose alpha tells the distance from its
/// edge: a half on it, 0 at `spread` pixels outside, and 1 as far inside.
Image makeDistanceField(const Coverage& shape, int spread);

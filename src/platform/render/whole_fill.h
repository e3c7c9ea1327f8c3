#pragma once

#include "platform/base/geometry.h"

#include <cstdint>
#include <optional>

class Canvas;

/// Whether the canvas's quad is one colour laid over all of it, as a pop-up's dim: a plain fill,
/// upright, unclipped, covering every pixel. Gives its colour, premultiplied, as the program that
/// draws canvases would: a frame may then lay it over what lies under it as that is copied in,
/// in place of a pass of its own over the whole window.
std::optional<Color> wholeFillAt(const Canvas& canvas, uint32_t quad);
/// Whether the canvas's quad, drawn from that texture, reads the white picture alone: its colours
/// are then its corners' own.
bool readsWhiteOnly(const Canvas& canvas, int texture, uint32_t quad);
/// Whether the canvas's quad, of whatever picture, is laid upright and unclipped over every pixel.
bool coversWhole(const Canvas& canvas, uint32_t quad);

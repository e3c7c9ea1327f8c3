#pragma once

#include "platform/render/image.h"

#include <optional>
#include <string_view>

/// Decodes a PNG of the one kind that the art baker writes, 8-bit RGBA and not interlaced, with no
/// chunk that bears on its colours, in one pass: the pixel data inflated whole, then each row
/// unfiltered and premultiplied into its place. It gives exactly what libpng gives for such a file,
/// in about half the time. Nothing for any other file, or one it finds damaged: libpng decides on
/// those.
std::optional<Image> decodePlainPng(std::string_view bytes);

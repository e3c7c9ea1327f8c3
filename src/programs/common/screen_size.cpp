/*
 * Reads a screen size from two whole numbers joined by "x", each from 1 to 8192.
 */
#include "programs/common/screen_size.h"

#include "platform/base/strings.h"

namespace {

constexpr int LONGEST_SIDE = 8192;

std::optional<float> parseSide(std::string_view text) {
    const int side = Strings::parseInt(text).value_or(0);
    return side > 0 && side <= LONGEST_SIDE ? std::optional(float(side)) : std::nullopt;
}

} // namespace

std::optional<Vec2> parseScreenSize(std::string_view text) {
    const std::vector<std::string> sides = Strings::split(text, 'x');
    const std::optional<float> width = parseSide(sides.front());
    const std::optional<float> height = parseSide(sides.back());
    // The count matters too: "540" alone would serve as both sides, and "1x2x3" would pass as 1 by
    // 3.
    if (sides.size() != 2 || !width || !height) {
        return std::nullopt;
    }
    return Vec2{*width, *height};
}

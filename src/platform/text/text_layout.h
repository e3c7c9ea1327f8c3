#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/text/markup.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Sprite;
struct Glyph;
struct TextFormat;

/// Where everything in a text is drawn. X counts from the point that the lines are aligned to (the
/// left end, the middle or the right end), and y up from the top of the first line.
struct TextLayout {
    /// A glyph, an inline sprite or, with neither, a stroke under or through the text.
    struct Mark {
        const Glyph* glyph = nullptr;
        Ref<Sprite> sprite;
        Rect box;
        float baseline = 0;
        float fontSize = 0;
        CharacterStyle style;
    };

    TextLayout(std::string_view text, const TextFormat& format);

    std::vector<Mark> marks;
    Vec2 size;
    float fontSize = 0;
    int lineCount = 0;
    /// The end of the last line, at its middle height.
    Vec2 end;
    /// The marks point into the fonts as they were at this revision.
    uint32_t fontRevision = 0;
};

#pragma once

#include "platform/base/geometry.h"

#include <string>
#include <string_view>
#include <vector>

/// What the tags around a character make of it.
struct CharacterStyle {
    /// Relative to the text's size.
    float scale = 1;
    /// Multiplies the text's colour, or takes its place.
    Color color;
    bool replacesColor = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const CharacterStyle&) const = default;
};

/// A text with its tags read.
struct StyledText {
    /// Stands where a `<sprite>` tag was.
    static constexpr char32_t SPRITE = 0xFFFC;

    /// `size` is what a `<size>` in units is relative to.
    static StyledText fromMarkup(std::string_view text, float size,
                                 const CharacterStyle& base = {});
    /// Marked up so that it shows as it stands, tags and all, within a marked-up text: for what a
    /// player typed.
    static std::string asPlain(std::string_view text);
    static StyledText fromPlain(std::string_view text, const CharacterStyle& style);

    std::u32string characters;
    /// One for each character.
    std::vector<CharacterStyle> styles;
    /// One for each `SPRITE`.
    std::vector<std::string> spriteNames;
};

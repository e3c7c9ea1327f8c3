/*
 * Reads and writes UTF-8 one character at a time. Decoding repeats takeFirst, which shortens the
 * view it is given until nothing is left; encoding joins the bytes of single characters. Both
 * directions share one length table and one test for valid code points, so surrogates and values
 * past U+10FFFF become U+FFFD either way.
 */
#include "platform/base/utf8.h"

#include <algorithm>
#include <bit>

namespace {

/// The smallest character that needs 1, 2, 3 and 4 bytes, by that length.
constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

bool isCharacter(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

char32_t Utf8::takeFirst(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: none is ASCII, one is a stray continuation byte, two
    // to four open a sequence.
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return REPLACEMENT;
    }
    char32_t character = lead & (0x7F >> length);
    for (int taken = 1; taken < length; ++taken) {
        // The offending byte stays in the text, so the next call reads it as a lead of its own.
        if (text.empty() || (text.front() & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    const bool isShortestForm = character >= SMALLEST_OF_LENGTH[length];
    return isShortestForm && isCharacter(character) ? character : REPLACEMENT;
}

std::u32string Utf8::decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        characters += takeFirst(text);
    }
    return characters;
}

std::string Utf8::encode(char32_t character) {
    if (!isCharacter(character)) {
        return encode(REPLACEMENT);
    }
    if (character < SMALLEST_OF_LENGTH[2]) {
        return {static_cast<char>(character)};
    }
    const int length =
        2 + (character >= SMALLEST_OF_LENGTH[3]) + (character >= SMALLEST_OF_LENGTH[4]);
    std::string bytes(length, '\0');
    for (int index = length - 1; index > 0; --index, character >>= 6) {
        bytes[index] = static_cast<char>(0x80 | (character & 0x3F));
    }
    // For U+20AC the length is 3 and 2 is left over: 0xFF00 >> 3 is 0x1FE0, and the cast keeps the
    // low byte, 0xE2.
    bytes[0] = static_cast<char>((0xFF00 >> length) | character);
    return bytes;
}

std::string Utf8::encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        text += encode(character);
    }
    return text;
}

std::string Utf8::repaired(std::string_view text) {
    const bool isAscii = std::ranges::none_of(text, [](char c) { return c & 0x80; });
    return isAscii ? std::string(text) : encode(decode(text));
}

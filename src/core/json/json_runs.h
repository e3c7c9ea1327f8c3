#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// How far a text runs without a character that the reader or the writer must stop at. Records are
// mostly such runs, so each is measured eight characters at a time.
namespace json_runs {

constexpr std::uint64_t EACH_BYTE = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

/// Whether any byte of the word is 0.
constexpr bool hasZero(std::uint64_t word) {
    return ((word - EACH_BYTE) & ~word & HIGH_BITS) != 0;
}

constexpr bool hasByte(std::uint64_t word, unsigned char byte) {
    return hasZero(word ^ (EACH_BYTE * byte));
}

inline std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

/// The length of the text's start that holds no quote and no backslash.
inline std::size_t unquoted(std::string_view text) {
    std::size_t length = 0;
    while (length + 8 <= text.size()) {
        const std::uint64_t word = wordAt(text.data() + length);
        if (hasByte(word, '"') || hasByte(word, '\\')) {
            break;
        }
        length += 8;
    }
    while (length < text.size() && text[length] != '"' && text[length] != '\\') {
        ++length;
    }
    return length;
}

/// The length of the text's start that is printable ASCII, with no quote and no backslash.
inline std::size_t printable(std::string_view text) {
    const auto isPrintable = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
    std::size_t length = 0;
    while (length + 8 <= text.size()) {
        const std::uint64_t word = wordAt(text.data() + length);
        // A byte below a space, or from DEL up: adding 1 to DEL carries into the high bit.
        const bool hasBelowSpace = ((word - EACH_BYTE * ' ') & ~word & HIGH_BITS) != 0;
        const bool hasHighOrDel = ((word | (word + EACH_BYTE)) & HIGH_BITS) != 0;
        if (hasBelowSpace || hasHighOrDel || hasByte(word, '"') || hasByte(word, '\\')) {
            break;
        }
        length += 8;
    }
    while (length < text.size() && isPrintable(text[length])) {
        ++length;
    }
    return length;
}

} // namespace json_runs

#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// How far a text runs without a character that the reader or the writer must stop at. Records are
// mostly such runs, so each is measured eight characters at a time, and where a word of eight holds
// the stop, its place in the word is read off the word's marks.
namespace json_runs {

constexpr std::uint64_t EACH_BYTE = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

/// The high bit of each byte of the word that is 0, and perhaps of some bytes after the first such:
/// the first byte marked is always a 0.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    return (word - EACH_BYTE) & ~word & HIGH_BITS;
}

constexpr std::uint64_t bytesOf(std::uint64_t word, unsigned char byte) {
    return zeroBytes(word ^ (EACH_BYTE * byte));
}

/// The place in the word of the first byte that `marks` marks, where any is marked.
constexpr std::size_t firstMarked(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
    }
}

inline std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

/// The length of the start of the text that has no byte that `stops` marks in its word. Once the
/// words that fit are clear, the last eight bytes are read as one word again: none of those that
/// it shares with the clear words is marked.
template <class Stops, class IsStop>
std::size_t runUntil(std::string_view text, Stops stops, IsStop isStop) {
    std::size_t length = 0;
    for (; length + 8 <= text.size(); length += 8) {
        if (const std::uint64_t marks = stops(wordAt(text.data() + length))) {
            return length + firstMarked(marks);
        }
    }
    if (length == text.size()) {
        return length;
    }
    if (text.size() >= 8) {
        const std::size_t last = text.size() - 8;
        const std::uint64_t marks = stops(wordAt(text.data() + last));
        return marks ? last + firstMarked(marks) : text.size();
    }
    // Most keys and many values are four to seven characters long: their first four and last four
    // make one word, which has the first four's marks first.
    if (text.size() >= 4) {
        char halves[8];
        std::memcpy(halves, text.data(), 4);
        std::memcpy(halves + 4, text.data() + text.size() - 4, 4);
        const std::uint64_t marks = stops(wordAt(halves));
        if (!marks) {
            return text.size();
        }
        const std::size_t first = firstMarked(marks);
        return first < 4 ? first : text.size() - 8 + first;
    }
    while (length < text.size() && !isStop(text[length])) {
        ++length;
    }
    return length;
}

/// The length of the text's start that holds no quote and no backslash.
inline std::size_t unquoted(std::string_view text) {
    return runUntil(
        text, [](std::uint64_t word) { return bytesOf(word, '"') | bytesOf(word, '\\'); },
        [](char c) { return c == '"' || c == '\\'; });
}

/// The length of the text's start that is printable ASCII, with no quote and no backslash.
inline std::size_t printable(std::string_view text) {
    return runUntil(
        text,
        [](std::uint64_t word) {
            // A byte below a space, or from DEL up: adding 1 to DEL carries into the high bit.
            const std::uint64_t belowSpace = (word - EACH_BYTE * ' ') & ~word & HIGH_BITS;
            const std::uint64_t highOrDel = (word | (word + EACH_BYTE)) & HIGH_BITS;
            return belowSpace | highOrDel | bytesOf(word, '"') | bytesOf(word, '\\');
        },
        [](char c) { return c < ' ' || c > '~' || c == '"' || c == '\\'; });
}

} // namespace json_runs

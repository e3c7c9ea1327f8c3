/*
 * Splits UTF-8 text into code points and sorts them into emoji, white space and the rest by their
 * numeric ranges. Whole-text checks decode the text and test its code points, while the splitting
 * functions give each one back as a small string of its own. No state is kept between calls.
 */
#include "framework/rich_labels/emoji_utilities.h"

#include "framework/rich_labels/emoji_database.h"
#include "platform/base/strings.h"
#include "platform/base/utf8.h"

#include <algorithm>

namespace {

// Older symbols below this, such as the heart U+2764, count as ordinary characters.
constexpr char32_t FIRST_EMOJI = 0x1F000;
// Both ends of a range belong to it.
constexpr std::pair<char32_t, char32_t> WHITE_SPACE[] = {
    {0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

bool isEmoji(char32_t character) {
    return character >= FIRST_EMOJI;
}

bool isSpace(char32_t character) {
    return std::ranges::any_of(WHITE_SPACE, [character](const auto& range) {
        return character >= range.first && character <= range.second;
    });
}

} // namespace

namespace EmojiUtilities {

std::string unicodeToString(char32_t codePoint) {
    return Utf8::encode(codePoint);
}

bool isEmojiChar(std::string_view text) {
    // The order matters: takeFirst shortens the text, so the last check tells whether anything
    // follows the emoji.
    return !text.empty() && isEmoji(Utf8::takeFirst(text)) && text.empty();
}

bool containsEmoji(std::string_view text) {
    return std::ranges::any_of(Utf8::decode(text), isEmoji);
}

std::vector<std::string> splitIntoCharsSimple(std::string_view text) {
    std::vector<std::string> letters;
    while (!text.empty()) {
        letters.push_back(unicodeToString(Utf8::takeFirst(text)));
    }
    return letters;
}

std::vector<std::string> splitIntoChars(const EmojiDatabase& database, std::string_view text) {
    // Markup is replaced before the split, or it would come apart into colons and letters.
    return splitIntoCharsSimple(database.replaceEmoji(text));
}

std::vector<std::string> getEmojisInSting(std::string_view text) {
    std::vector<std::string> letters = splitIntoCharsSimple(text);
    std::erase_if(letters, [](const std::string& letter) { return !isEmojiChar(letter); });
    return letters;
}

bool isWhiteSpace(std::string_view text) {
    return std::ranges::all_of(Utf8::decode(text), isSpace);
}

bool containsEmojiOnly(std::string_view text, std::string_view punctuation) {
    return std::ranges::all_of(splitIntoCharsSimple(text), [&](const std::string& letter) {
        // With the default punctuation, a digit or a letter anywhere makes the answer false.
        return isWhiteSpace(letter) || isEmojiChar(letter) ||
               Strings::contains(punctuation, letter);
    });
}

} // namespace EmojiUtilities

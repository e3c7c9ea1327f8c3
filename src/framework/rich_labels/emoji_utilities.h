#pragma once

#include <string>
#include <string_view>
#include <vector>

class EmojiDatabase;

/// Text helpers for typing a phrase letter by letter. A letter is one code point, so a flag or a
/// joined family is several; an emoji is a code point from U+1F000 up, and nothing else.
namespace EmojiUtilities {

inline constexpr std::string_view DEFAULT_PUNCTUATION = ",.!-*&@#$%^()+=[]{}~";

std::string unicodeToString(char32_t codePoint);
/// Whether the text is exactly one emoji.
bool isEmojiChar(std::string_view text);
bool containsEmoji(std::string_view text);
std::vector<std::string> splitIntoCharsSimple(std::string_view text);
/// The same after the markup has been replaced.
std::vector<std::string> splitIntoChars(const EmojiDatabase& database, std::string_view text);
std::vector<std::string> getEmojisInSting(std::string_view text);
/// True for the empty text, as is `containsEmojiOnly`.
bool isWhiteSpace(std::string_view text);
bool containsEmojiOnly(std::string_view text, std::string_view punctuation = DEFAULT_PUNCTUATION);

} // namespace EmojiUtilities

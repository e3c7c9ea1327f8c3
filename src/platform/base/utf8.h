#pragma once

#include <string>
#include <string_view>

/// Between UTF-8 and code points. Malformed bytes read as U+FFFD.
namespace Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

/// Takes the first character off a text that is not empty.
char32_t takeFirst(std::string_view& text);
std::u32string decode(std::string_view text);
std::string encode(char32_t character);
std::string encode(std::u32string_view characters);
/// The text with its malformed bytes replaced.
std::string repaired(std::string_view text);

} // namespace Utf8

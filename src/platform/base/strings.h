#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text helpers that never depend on the locale. All text in the game is UTF-8.
namespace Strings {

std::string_view trim(std::string_view text);
/// Keeps empty fields, so there is always at least one.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& fields, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
bool contains(std::string_view text, std::string_view wanted);
/// Of ASCII letters only.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
/// Two lower-case digits a byte.
std::string toHex(std::string_view bytes);

/// The whole text, spaces around it aside, must be a number that fits.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseLong(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

} // namespace Strings

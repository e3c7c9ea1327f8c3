#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Standard padded Base64.
namespace Base64 {

std::string encode(std::string_view bytes);

/// Ignores white space; gives nothing for any other text that is not Base64.
std::optional<std::string> decode(std::string_view text);

} // namespace Base64

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// GZip (RFC 1952) for texts. Failures are logged and give nothing. Any thread may call it.
namespace GzipCompression {

/// Far above any record of the game; a few hostile kilobytes could otherwise fill the memory.
constexpr size_t MAX_UNZIPPED_SIZE = 64 * 1024 * 1024;

std::optional<std::string> Zip(std::string_view text);
std::optional<std::string> Unzip(std::string_view bytes, size_t maxSize = MAX_UNZIPPED_SIZE);

} // namespace GzipCompression

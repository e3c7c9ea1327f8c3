#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// GZip at libdeflate's fastest level, under the header that zlib's wrapper writes: a reply is
/// zipped once for each request, and read once.
std::string quickZip(std::string_view text);
/// A request's GZip text, as `GzipCompression::Unzip` reads it, unzipped with a decompressor kept
/// from the last request; none, logged, if it is damaged or longer than `most`.
std::optional<std::string> quickUnzip(std::string_view zipped, std::size_t most);

} // namespace server

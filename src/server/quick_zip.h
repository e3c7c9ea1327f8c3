#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// GZip at zlib's fastest level: a reply is zipped once for each request, and read once.
std::string quickZip(std::string_view text);
/// A request's GZip text, unzipped with an inflater kept from the last request, as
/// `GzipCompression::Unzip` does it; none, logged, if it is damaged or longer than `most`.
std::optional<std::string> quickUnzip(std::string_view zipped, std::size_t most);

} // namespace server

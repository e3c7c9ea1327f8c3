#pragma once

#include <string>
#include <string_view>

namespace server {

/// GZip at zlib's fastest level: a reply is zipped once for each request, and read once.
std::string quickZip(std::string_view text);

} // namespace server

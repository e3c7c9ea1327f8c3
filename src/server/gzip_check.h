#pragma once

#include <cstdint>
#include <string_view>

namespace server {

/// The CRC-32 that ends a GZip member, carried on from `check`, that of the bytes before (0 for
/// none), as zlib's `crc32` gives it. Where the processor multiplies without carries, sixteen bytes
/// are folded at a time: a reply's check took a tenth of its zipping byte by byte.
std::uint32_t gzipCheck(std::uint32_t check, std::string_view bytes);

} // namespace server

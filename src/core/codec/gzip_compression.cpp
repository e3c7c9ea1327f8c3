/*
 * Turns text into GZip bytes and back by driving zlib through one shared loop. Zip and Unzip each
 * set up a stream, hand it to the loop and end it again whatever the loop returned, since zlib
 * holds memory for the stream until then.
 */
#include "core/codec/gzip_compression.h"

#include "platform/base/log.h"
#include "platform/base/utf8.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>

namespace {

/// The largest window, plus the 16 that selects the GZip wrapper.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;
constexpr size_t BUFFER_SIZE = 4096;

/// Feeds the input through `deflate` or `inflate` until the stream ends.
std::optional<std::string> pump(z_stream& stream, int (*step)(z_streamp, int), int flush,
                                std::string_view input, size_t maxSize) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, BUFFER_SIZE> buffer;
    int status = Z_OK;
    // The size is tested between steps, so the output can pass maxSize by at most one buffer, 4096
    // bytes, before the loop stops.
    while (status == Z_OK && output.size() <= maxSize) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = buffer.size();
        status = step(&stream, flush);
        output.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    // Z_STREAM_END is the one good ending. Input that breaks off early stops the loop with
    // Z_BUF_ERROR, as zlib can make no more progress, and the partial output is dropped.
    if (status != Z_STREAM_END || output.size() > maxSize) {
        return std::nullopt;
    }
    return output;
}

} // namespace

std::optional<std::string> GzipCompression::Zip(std::string_view text) {
    z_stream stream{};
    std::optional<std::string> bytes;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) == Z_OK) {
        // Z_FINISH says that the whole input is already supplied; deflate then answers Z_OK for as
        // long as it needs another buffer.
        bytes = pump(stream, deflate, Z_FINISH, text, std::numeric_limits<size_t>::max());
        deflateEnd(&stream);
    }
    if (!bytes) {
        Log::error("[Gzip] The text could not be compressed");
    }
    return bytes;
}

std::optional<std::string> GzipCompression::Unzip(std::string_view bytes, size_t maxSize) {
    z_stream stream{};
    std::optional<std::string> text;
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) == Z_OK) {
        text = pump(stream, inflate, Z_NO_FLUSH, bytes, maxSize);
        inflateEnd(&stream);
    }
    if (!text) {
        Log::error("[Gzip] The data is damaged, too large or not GZip");
        return std::nullopt;
    }
    return Utf8::repaired(*text);
}

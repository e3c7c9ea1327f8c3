#include "server/quick_zip.h"

#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "server/core_kept.h"
#include "server/gzip_check.h"
#include "server/scratch_room.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace server {
namespace {

/// A window of 8 KB, as raw data, which the reply's own GZip header and trailer wrap. A reply is a
/// player's record of about 12 KB whose repeats lie close together: it zips as small as with the
/// largest window, and the compressor's window, chains, table and output of 64 KB in all stay in a
/// core's cache, where those of the default settings took a quarter of a megabyte, to be fetched
/// again for each reply on a busy machine. Any reader unzips it, whatever window it has.
constexpr int RAW_WINDOW_BITS = -13;
constexpr int MEMORY_LEVEL = 6;
/// The header that zlib's own wrapper writes at the fastest level: no name and no time, the mark of
/// the fastest level, and Unix. The wrapper checked the text byte by byte (`gzipCheck`).
constexpr char GZIP_HEADER[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 4, 3};
/// The text's check and its size, each in four bytes, lowest first.
constexpr std::size_t GZIP_TRAILER = 8;
/// A request is unzipped whatever window it was zipped with: as raw data after a plain header, or
/// with zlib's wrapper, which reads any header.
constexpr int RAW_UNZIP_WINDOW_BITS = -MAX_WBITS;
constexpr int UNZIP_WINDOW_BITS = MAX_WBITS + 16;
struct EndDeflater {
    void operator()(z_stream* stream) const {
        deflateEnd(stream);
        delete stream;
    }
};

struct EndInflater {
    void operator()(z_stream* stream) const {
        inflateEnd(stream);
        delete stream;
    }
};

/// A stream's window and tables are several times the size of a reply, and making them costs
/// twice as much as the zipping: they are kept and reset for the next use on the same core.
template <class End>
class KeptStreams {
public:
    using Stream = std::unique_ptr<z_stream, End>;

    KeptStreams(int (*start)(z_stream*), int (*reset)(z_stream*)) : start_(start), reset_(reset) {}

    Stream take() {
        if (z_stream* kept = kept_.take()) {
            return Stream(kept);
        }
        Stream stream(new z_stream{});
        if (start_(stream.get()) != Z_OK) {
            // Ending a stream that never started does nothing.
            throw std::runtime_error("Cannot start zipping or unzipping");
        }
        return stream;
    }

    void giveBack(Stream stream) {
        if (reset_(stream.get()) == Z_OK) {
            kept_.giveBack(stream.release());
        }
    }

private:
    int (*const start_)(z_stream*);
    int (*const reset_)(z_stream*);
    CoreKept<z_stream, End> kept_;
};

KeptStreams<EndDeflater>& deflaters() {
    static KeptStreams<EndDeflater> kept(
        [](z_stream* stream) {
            return deflateInit2(stream, Z_BEST_SPEED, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL,
                                Z_DEFAULT_STRATEGY);
        },
        deflateReset);
    return kept;
}

template <int WINDOW_BITS>
KeptStreams<EndInflater>& inflaters() {
    static KeptStreams<EndInflater> kept(
        [](z_stream* stream) { return inflateInit2(stream, WINDOW_BITS); }, inflateReset);
    return kept;
}

/// The header that zlib's wrapper writes, as the game's does: the method, and no name, comment or
/// extra field. Its time, level and system are not read.
bool hasPlainHeader(std::string_view zipped) {
    return zipped.size() >= sizeof GZIP_HEADER &&
           zipped.starts_with(std::string_view(GZIP_HEADER, 4));
}

std::uint32_t wordAt(std::string_view bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

/// Inflates the data into `text`, grown as it fills up to `most` bytes and one more; gives zlib's
/// last status.
int inflateInto(z_stream& stream, std::string_view data, std::string& text, std::size_t most) {
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK && stream.total_out <= most) {
        if (stream.total_out == text.size()) {
            text.resize(std::min(2 * text.size(), most + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(text.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    text.resize(stream.total_out);
    return status;
}

/// The text of a member with a plain header, its check and size read from its trailer, where
/// zlib's wrapper checked the text byte by byte; none if it is damaged.
std::optional<std::string> unzipPlain(std::string_view zipped, std::string text, std::size_t most) {
    auto stream = inflaters<RAW_UNZIP_WINDOW_BITS>().take();
    const std::string_view data = zipped.substr(sizeof GZIP_HEADER);
    if (inflateInto(*stream, data, text, most) != Z_STREAM_END || text.size() > most) {
        return std::nullopt;
    }
    const std::string_view trailer = data.substr(data.size() - stream->avail_in);
    if (trailer.size() < GZIP_TRAILER || wordAt(trailer) != gzipCheck(0, text) ||
        wordAt(trailer.substr(4)) != static_cast<std::uint32_t>(text.size())) {
        return std::nullopt;
    }
    inflaters<RAW_UNZIP_WINDOW_BITS>().giveBack(std::move(stream));
    return text;
}

std::optional<std::string> unzipAny(std::string_view zipped, std::string text, std::size_t most) {
    auto stream = inflaters<UNZIP_WINDOW_BITS>().take();
    if (inflateInto(*stream, zipped, text, most) != Z_STREAM_END || text.size() > most) {
        return std::nullopt;
    }
    inflaters<UNZIP_WINDOW_BITS>().giveBack(std::move(stream));
    return text;
}

/// The unzipped size that a GZip member's trailer gives, as a first guess of the room needed.
std::size_t statedSize(std::string_view zipped) {
    if (zipped.size() < 4) {
        return 0;
    }
    const auto* end = reinterpret_cast<const unsigned char*>(zipped.data() + zipped.size());
    return std::size_t{end[-4]} | std::size_t{end[-3]} << 8 | std::size_t{end[-2]} << 16 |
           std::size_t{end[-1]} << 24;
}

bool isAscii(std::string_view text) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;
    std::size_t at = 0;
    for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & HIGH_BITS) {
            return false;
        }
    }
    return std::ranges::none_of(text.substr(at), [](char c) { return c & 0x80; });
}

} // namespace

std::string quickZip(std::string_view text) {
    auto stream = deflaters().take();
    ScratchRoom room(sizeof GZIP_HEADER + deflateBound(stream.get(), text.size()) + GZIP_TRAILER);
    std::memcpy(room.data(), GZIP_HEADER, sizeof GZIP_HEADER);
    stream->next_in = reinterpret_cast<const Bytef*>(text.data());
    stream->avail_in = static_cast<uInt>(text.size());
    stream->next_out = reinterpret_cast<Bytef*>(room.data() + sizeof GZIP_HEADER);
    stream->avail_out = static_cast<uInt>(room.size() - sizeof GZIP_HEADER - GZIP_TRAILER);
    const int status = deflate(stream.get(), Z_FINISH);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("Cannot zip a reply");
    }
    char* trailer = room.data() + sizeof GZIP_HEADER + stream->total_out;
    const std::uint32_t words[] = {gzipCheck(0, text), static_cast<std::uint32_t>(text.size())};
    for (std::size_t i = 0; i < GZIP_TRAILER; ++i) {
        trailer[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
    }
    std::string zipped(room.data(), static_cast<std::size_t>(trailer + GZIP_TRAILER - room.data()));
    deflaters().giveBack(std::move(stream));
    return zipped;
}

std::optional<std::string> quickUnzip(std::string_view zipped, std::size_t most) {
    // The trailer's size is only a guess, as it may lie: no more than the request could hold.
    const std::size_t guess = std::min(statedSize(zipped), 32 * zipped.size() + 1024);
    std::string room(std::min(std::max<std::size_t>(guess, 1), most + 1), '\0');
    // A damaged stream may leave the inflater in any state: it is not kept.
    std::optional<std::string> text = hasPlainHeader(zipped)
                                          ? unzipPlain(zipped, std::move(room), most)
                                          : unzipAny(zipped, std::move(room), most);
    if (!text) {
        Log::error("[Gzip] The data is damaged, too large or not GZip");
        return std::nullopt;
    }
    return isAscii(*text) ? std::move(text) : Utf8::repaired(*text);
}

} // namespace server

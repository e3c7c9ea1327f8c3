#include "server/quick_zip.h"

#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "server/core_kept.h"
#include "server/gzip_check.h"
#include "server/scratch_room.h"

#include <libdeflate.h>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace server {
namespace {

/// libdeflate's fastest level, over the whole reply at once: a player's record of about 12 KB
/// zips in seven tenths of the instructions of zlib's fastest stream, and a few in a hundred
/// smaller. Its raw output is wrapped in the reply's own GZip header and trailer.
constexpr int ZIP_LEVEL = 1;
/// The header that zlib's own wrapper writes at the fastest level: no name and no time, the mark of
/// the fastest level, and Unix. The wrapper checked the text byte by byte (`gzipCheck`).
constexpr char GZIP_HEADER[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 4, 3};
/// The text's check and its size, each in four bytes, lowest first.
constexpr std::size_t GZIP_TRAILER = 8;
/// A request with a plain header whose text fits the room it states is unzipped whole; any other,
/// whatever window it was zipped with, as raw data after a plain header, or with zlib's wrapper,
/// which reads any header.
constexpr int RAW_UNZIP_WINDOW_BITS = -MAX_WBITS;
constexpr int UNZIP_WINDOW_BITS = MAX_WBITS + 16;

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

struct EndInflater {
    void operator()(z_stream* stream) const {
        inflateEnd(stream);
        delete stream;
    }
};

/// A compressor's or an inflater's tables are several times the size of a reply, and making them
/// costs more than the zipping: they are kept for the next use on the same core. `reset` readies
/// one for it, and tells whether it can be kept; libdeflate's keep nothing of one text for the
/// next, even one that failed.
template <class T, class Free>
class Kept {
public:
    using Held = std::unique_ptr<T, Free>;

    explicit Kept(T* (*make)(), bool (*reset)(T*) = nullptr) : make_(make), reset_(reset) {}

    Held take() {
        if (T* kept = kept_.take()) {
            return Held(kept);
        }
        Held held(make_());
        if (!held) {
            throw std::runtime_error("Cannot start zipping or unzipping");
        }
        return held;
    }

    void giveBack(Held held) {
        if (!reset_ || reset_(held.get())) {
            kept_.giveBack(held.release());
        }
    }

private:
    T* (*const make_)();
    bool (*const reset_)(T*);
    CoreKept<T, Free> kept_;
};

Kept<libdeflate_compressor, FreeCompressor>& compressors() {
    static Kept<libdeflate_compressor, FreeCompressor> kept(
        [] { return libdeflate_alloc_compressor(ZIP_LEVEL); });
    return kept;
}

Kept<libdeflate_decompressor, FreeDecompressor>& decompressors() {
    static Kept<libdeflate_decompressor, FreeDecompressor> kept(libdeflate_alloc_decompressor);
    return kept;
}

template <int WINDOW_BITS>
Kept<z_stream, EndInflater>& inflaters() {
    static Kept<z_stream, EndInflater> kept(
        [] {
            auto stream = std::make_unique<z_stream>();
            // Ending a stream that never started does nothing.
            return inflateInit2(stream.get(), WINDOW_BITS) == Z_OK ? stream.release() : nullptr;
        },
        [](z_stream* stream) { return inflateReset(stream) == Z_OK; });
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

/// The member's check and size, from the trailer that follows its data, against its text, where
/// zlib's wrapper checked the text byte by byte.
bool trailerHolds(std::string_view trailer, std::string_view text) {
    return trailer.size() >= GZIP_TRAILER && wordAt(trailer) == gzipCheck(0, text) &&
           wordAt(trailer.substr(4)) == static_cast<std::uint32_t>(text.size());
}

/// The text of a member with a plain header, unzipped whole into room of the size that its trailer
/// gives; none if it is damaged or does not fit.
std::optional<std::string> unzipWhole(std::string_view zipped, std::string text) {
    const std::string_view data = zipped.substr(sizeof GZIP_HEADER);
    auto decompressor = decompressors().take();
    std::size_t used = 0;
    std::size_t size = 0;
    const libdeflate_result result = libdeflate_deflate_decompress_ex(
        decompressor.get(), data.data(), data.size(), text.data(), text.size(), &used, &size);
    decompressors().giveBack(std::move(decompressor));
    if (result != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    text.resize(size);
    if (!trailerHolds(data.substr(used), text)) {
        return std::nullopt;
    }
    return text;
}

/// The text of a member with a plain header whose trailer gives more than the request could
/// hold, in room that grows as it comes; none if it is damaged.
std::optional<std::string> unzipPlain(std::string_view zipped, std::string text, std::size_t most) {
    auto stream = inflaters<RAW_UNZIP_WINDOW_BITS>().take();
    const std::string_view data = zipped.substr(sizeof GZIP_HEADER);
    if (inflateInto(*stream, data, text, most) != Z_STREAM_END || text.size() > most ||
        !trailerHolds(data.substr(data.size() - stream->avail_in), text)) {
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
    auto compressor = compressors().take();
    ScratchRoom room(sizeof GZIP_HEADER +
                     libdeflate_deflate_compress_bound(compressor.get(), text.size()) +
                     GZIP_TRAILER);
    std::memcpy(room.data(), GZIP_HEADER, sizeof GZIP_HEADER);
    const std::size_t size = libdeflate_deflate_compress(
        compressor.get(), text.data(), text.size(), room.data() + sizeof GZIP_HEADER,
        room.size() - sizeof GZIP_HEADER - GZIP_TRAILER);
    compressors().giveBack(std::move(compressor));
    if (size == 0) {
        throw std::runtime_error("Cannot zip a reply");
    }
    char* trailer = room.data() + sizeof GZIP_HEADER + size;
    const std::uint32_t words[] = {gzipCheck(0, text), static_cast<std::uint32_t>(text.size())};
    for (std::size_t i = 0; i < GZIP_TRAILER; ++i) {
        trailer[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
    }
    return std::string(room.data(), static_cast<std::size_t>(trailer + GZIP_TRAILER - room.data()));
}

std::optional<std::string> quickUnzip(std::string_view zipped, std::size_t most) {
    // The trailer's size may lie: room is made for it at once only if the request could hold that
    // much, and no more than it may.
    const std::size_t stated = statedSize(zipped);
    const std::size_t guess = std::min(stated, 32 * zipped.size() + 1024);
    std::optional<std::string> text;
    if (hasPlainHeader(zipped) && stated == guess && stated <= most) {
        text = unzipWhole(zipped, std::string(stated, '\0'));
    } else {
        // A damaged stream may leave the inflater in any state: it is not kept.
        std::string room(std::min(std::max<std::size_t>(guess, 1), most + 1), '\0');
        text = hasPlainHeader(zipped) ? unzipPlain(zipped, std::move(room), most)
                                      : unzipAny(zipped, std::move(room), most);
    }
    if (!text) {
        Log::error("[Gzip] The data is damaged, too large or not GZip");
        return std::nullopt;
    }
    return isAscii(*text) ? std::move(text) : Utf8::repaired(*text);
}

} // namespace server

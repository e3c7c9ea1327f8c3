#include "server/quick_zip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace server {
namespace {

/// A window of 8 KB, plus the 16 that selects the GZip wrapper. A reply is a player's record of
/// about 12 KB whose repeats lie close together: it zips as small as with the largest window, and
/// the compressor's window, chains, table and output of 64 KB in all stay in a core's cache, where
/// those of the default settings took a quarter of a megabyte, to be fetched again for each reply
/// on a busy machine. Any reader unzips it, whatever window it has.
constexpr int GZIP_WINDOW_BITS = 13 + 16;
constexpr int MEMORY_LEVEL = 6;
/// More than this many at once are made and dropped.
constexpr std::size_t MOST_KEPT = 32;

struct EndStream {
    void operator()(z_stream* stream) const {
        deflateEnd(stream);
        delete stream;
    }
};
using Deflater = std::unique_ptr<z_stream, EndStream>;

/// A compressor's window and tables are several times the size of a reply, and making them costs
/// twice as much as the zipping: they are kept and reset for the next reply.
class Deflaters {
public:
    Deflater take() {
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                Deflater stream = std::move(idle_.back());
                idle_.pop_back();
                return stream;
            }
        }
        Deflater stream(new z_stream{});
        if (deflateInit2(stream.get(), Z_BEST_SPEED, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            // Ending a stream that never started does nothing.
            throw std::runtime_error("Cannot start zipping a reply");
        }
        return stream;
    }

    void giveBack(Deflater stream) {
        if (deflateReset(stream.get()) != Z_OK) {
            return;
        }
        const std::lock_guard lock(mutex_);
        if (idle_.size() < MOST_KEPT) {
            idle_.push_back(std::move(stream));
        }
    }

private:
    std::mutex mutex_;
    std::vector<Deflater> idle_;
};

Deflaters& deflaters() {
    static Deflaters kept;
    return kept;
}

} // namespace

std::string quickZip(std::string_view text) {
    Deflater stream = deflaters().take();
    std::string zipped(deflateBound(stream.get(), text.size()), '\0');
    stream->next_in = reinterpret_cast<const Bytef*>(text.data());
    stream->avail_in = static_cast<uInt>(text.size());
    stream->next_out = reinterpret_cast<Bytef*>(zipped.data());
    stream->avail_out = static_cast<uInt>(zipped.size());
    const int status = deflate(stream.get(), Z_FINISH);
    zipped.resize(stream->total_out);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("Cannot zip a reply");
    }
    deflaters().giveBack(std::move(stream));
    return zipped;
}

} // namespace server

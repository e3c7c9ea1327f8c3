#include "platform/render/kept_pictures.h"

#include <zstd.h>

#include <chrono>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

/// The fastest level: it packs painted art about as tightly as the slower ones pack photographs.
constexpr int PACKING_LEVEL = 1;

/// In pieces: a buffer for the worst case would be as large as the picture, and two workers that
/// pack the room's walls at once would hold that much memory twice over for nothing.
std::string pack(const Image& image) {
    constexpr size_t PIECE_BYTES = 64 << 10;
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> packer(ZSTD_createCCtx(),
                                                                      ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_compressionLevel, PACKING_LEVEL);
    ZSTD_CCtx_setPledgedSrcSize(packer.get(), image.pixels.size());
    ZSTD_inBuffer input{image.pixels.data(), image.pixels.size(), 0};
    std::string bytes;
    char piece[PIECE_BYTES];
    for (size_t left = 1; left != 0;) {
        ZSTD_outBuffer output{piece, PIECE_BYTES, 0};
        left = ZSTD_compressStream2(packer.get(), &output, &input, ZSTD_e_end);
        if (ZSTD_isError(left)) {
            return {};
        }
        bytes.append(piece, output.pos);
    }
    bytes.shrink_to_fit();
    return bytes;
}

} // namespace

/// Holds on to the packed pixels, so that the picture may be forgotten while it is being read.
class KeptPictures::Unpacker : public PictureRows {
public:
    explicit Unpacker(std::shared_future<Packed> packed)
        : packed_(std::move(packed)),
          input_{packed_.get().bytes.data(), packed_.get().bytes.size(), 0} {}

    int width() const override { return packed_.get().width; }
    int height() const override { return packed_.get().height; }

    bool read(int rows, uint8_t* into) override {
        ZSTD_outBuffer output{into, size_t(rows) * size_t(width()) * Image::CHANNELS, 0};
        while (!isBroken_ && output.pos < output.size) {
            const size_t before = output.pos;
            const size_t result = ZSTD_decompressStream(unpacker_.get(), &output, &input_);
            // Past the last row, nothing more comes out of what is left.
            const bool isStuck = output.pos == before && input_.pos == input_.size;
            isBroken_ =
                ZSTD_isError(result) || (result == 0 && output.pos < output.size) || isStuck;
        }
        return !isBroken_;
    }

private:
    std::shared_future<Packed> packed_;
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> unpacker_{ZSTD_createDCtx(),
                                                                   ZSTD_freeDCtx};
    ZSTD_inBuffer input_;
    bool isBroken_ = false;
};

KeptPictures& KeptPictures::instance() {
    // Never destroyed: workers may still be unpacking as the process ends.
    static KeptPictures& pictures = *new KeptPictures;
    return pictures;
}

std::optional<std::shared_future<KeptPictures::Packed>>
KeptPictures::findPacked(const std::string& file) {
    const auto found = entries_.find(file);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    found->second.lastUse = ++uses_;
    ++unpackings_;
    return found->second.packed;
}

Image KeptPictures::get(const std::string& file, const std::function<Image()>& decode) {
    std::unique_lock lock(mutex_);
    const auto packed = findPacked(file);
    if (!packed) {
        return decodeAndKeep(file, decode, lock);
    }
    lock.unlock();
    const Packed& kept = packed->get();
    Image image(kept.width, kept.height);
    const size_t size = ZSTD_decompress(image.pixels.data(), image.pixels.size(), kept.bytes.data(),
                                        kept.bytes.size());
    if (ZSTD_isError(size) || size != image.pixels.size()) {
        // Only a picture that failed to decode is kept without pixels; it stays empty.
        return {};
    }
    return image;
}

Image KeptPictures::getShrunk(const std::string& file, const std::function<Image()>& decode,
                              int width, int height) {
    std::unique_lock lock(mutex_);
    const auto packed = findPacked(file);
    if (!packed) {
        const Image whole = decodeAndKeep(file, decode, lock);
        return whole.pixels.empty() ? Image() : whole.shrunk(width, height);
    }
    lock.unlock();
    Unpacker rows(*packed);
    if (rows.width() == 0 || rows.height() == 0) {
        // What failed to decode.
        return {};
    }
    std::vector<uint8_t> row(size_t(rows.width()) * Image::CHANNELS);
    bool isBroken = false;
    Image image = Image::shrunk(rows.width(), rows.height(), width, height, [&](int) {
        isBroken = !rows.read(1, row.data()) || isBroken;
        return row.data();
    });
    return isBroken ? Image() : image;
}

std::unique_ptr<PictureRows> KeptPictures::rows(const std::string& file) {
    std::unique_lock lock(mutex_);
    const auto found = entries_.find(file);
    if (found == entries_.end() ||
        found->second.packed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return nullptr;
    }
    try {
        auto rows = std::make_unique<Unpacker>(found->second.packed);
        found->second.lastUse = ++uses_;
        ++unpackings_;
        return rows;
    } catch (...) {
        // A decode that has just failed, about to be forgotten.
        return nullptr;
    }
}

Image KeptPictures::decodeAndKeep(const std::string& file, const std::function<Image()>& decode,
                                  std::unique_lock<std::mutex>& lock) {
    std::promise<Packed> promise;
    entries_[file] = {.packed = promise.get_future().share(), .lastUse = ++uses_};
    lock.unlock();

    Image image;
    try {
        image = decode();
    } catch (...) {
        promise.set_exception(std::current_exception());
        lock.lock();
        entries_.erase(file);
        throw;
    }
    Packed packed{.width = image.width, .height = image.height, .bytes = pack(image)};
    if (packed.bytes.empty()) {
        packed.width = packed.height = 0;
    }
    const size_t bytes = packed.bytes.size();
    promise.set_value(std::move(packed));

    lock.lock();
    const auto entry = entries_.find(file);
    if (entry != entries_.end()) {
        entry->second.bytes = bytes;
        packedBytes_ += bytes;
        trim(file);
    }
    return image;
}

void KeptPictures::trim(const std::string& keep) {
    while (packedBytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto i = entries_.begin(); i != entries_.end(); ++i) {
            // Others may be waiting for one that is still being decoded.
            const bool isReady =
                i->second.packed.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (i->first != keep && isReady &&
                (oldest == entries_.end() || i->second.lastUse < oldest->second.lastUse)) {
                oldest = i;
            }
        }
        if (oldest == entries_.end()) {
            return;
        }
        packedBytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

KeptPictures::Figures KeptPictures::figures() const {
    const std::lock_guard lock(mutex_);
    return {.packedBytes = packedBytes_, .unpackings = unpackings_};
}

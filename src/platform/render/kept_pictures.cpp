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

/// Packs rows as they come. In pieces: a buffer for the worst case would be as large as the
/// picture, and two workers that pack the room's walls at once would hold that much memory twice
/// over for nothing.
class Packer {
public:
    explicit Packer(size_t totalBytes) {
        ZSTD_CCtx_setParameter(packer_.get(), ZSTD_c_compressionLevel, PACKING_LEVEL);
        ZSTD_CCtx_setPledgedSrcSize(packer_.get(), totalBytes);
    }

    /// False once it has failed.
    bool add(const uint8_t* data, size_t size, bool isLast) {
        constexpr size_t PIECE_BYTES = 64 << 10;
        const ZSTD_EndDirective mode = isLast ? ZSTD_e_end : ZSTD_e_continue;
        ZSTD_inBuffer input{data, size, 0};
        char piece[PIECE_BYTES];
        for (bool isDone = false; !isBroken_ && !isDone;) {
            ZSTD_outBuffer output{piece, PIECE_BYTES, 0};
            const size_t left = ZSTD_compressStream2(packer_.get(), &output, &input, mode);
            isBroken_ = ZSTD_isError(left);
            bytes_.append(piece, output.pos);
            isDone = isLast ? left == 0 : input.pos == input.size;
        }
        return !isBroken_;
    }

    /// Empty if it failed.
    std::string take() {
        if (isBroken_) {
            return {};
        }
        bytes_.shrink_to_fit();
        return std::move(bytes_);
    }

private:
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> packer_{ZSTD_createCCtx(),
                                                                       ZSTD_freeCCtx};
    std::string bytes_;
    bool isBroken_ = false;
};

/// The rows, read from the top, shrunk to that size; and given whole to `packer` too, if there
/// is one. Empty if they cannot all be read.
Image shrink(PictureRows& rows, int width, int height, Packer* packer) {
    if (rows.width() == 0 || rows.height() == 0) {
        // What failed to decode.
        return {};
    }
    const size_t rowBytes = size_t(rows.width()) * Image::CHANNELS;
    std::vector<uint8_t> row(rowBytes);
    int rowsRead = 0;
    bool isBroken = false;
    const auto readRow = [&] {
        isBroken = isBroken || !rows.read(1, row.data()) ||
                   (packer && !packer->add(row.data(), rowBytes, ++rowsRead == rows.height()));
        return row.data();
    };
    Image image =
        Image::shrunk(rows.width(), rows.height(), width, height, [&](int) { return readRow(); });
    // Rows that the smaller copy does not cover are packed all the same.
    while (packer && !isBroken && rowsRead < rows.height()) {
        readRow();
    }
    return isBroken ? Image() : image;
}

std::string pack(const Image& image) {
    Packer packer(image.pixels.size());
    packer.add(image.pixels.data(), image.pixels.size(), true);
    return packer.take();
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
        return decodeAndKeep(
            file,
            [&](Packed& kept) {
                Image image = decode();
                kept = {.width = image.width, .height = image.height, .bytes = pack(image)};
                return image;
            },
            lock);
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

Image KeptPictures::getShrunk(const std::string& file, const RowDecode& decode, int width,
                              int height) {
    std::unique_lock lock(mutex_);
    if (const auto packed = findPacked(file)) {
        lock.unlock();
        Unpacker rows(*packed);
        return shrink(rows, width, height, nullptr);
    }
    return decodeAndKeep(
        file,
        [&](Packed& kept) {
            const std::unique_ptr<PictureRows> rows = decode();
            if (!rows) {
                return Image();
            }
            Packer packer(size_t(rows->width()) * size_t(rows->height()) * Image::CHANNELS);
            Image image = shrink(*rows, width, height, &packer);
            if (!image.pixels.empty()) {
                kept = {.width = rows->width(), .height = rows->height(), .bytes = packer.take()};
            }
            return image;
        },
        lock);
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

Image KeptPictures::decodeAndKeep(const std::string& file,
                                  const std::function<Image(Packed&)>& decode,
                                  std::unique_lock<std::mutex>& lock) {
    std::promise<Packed> promise;
    entries_[file] = {.packed = promise.get_future().share(), .lastUse = ++uses_};
    lock.unlock();

    Image image;
    Packed packed;
    try {
        image = decode(packed);
    } catch (...) {
        promise.set_exception(std::current_exception());
        lock.lock();
        entries_.erase(file);
        throw;
    }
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

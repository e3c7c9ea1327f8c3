#include "platform/render/kept_pictures.h"

#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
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

/// Rows read from a larger picture and shrunk as they come.
class ShrunkRows : public PictureRows {
public:
    ShrunkRows(std::unique_ptr<PictureRows> whole, int width, int height)
        : whole_(std::move(whole)), width_(width), height_(height),
          shrinker_(whole_->width(), whole_->height(), width, height),
          row_(size_t(whole_->width()) * Image::CHANNELS) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    bool read(int rows, uint8_t* into) override {
        const auto readRow = [this](int) {
            isBroken_ = isBroken_ || !whole_->read(1, row_.data());
            return row_.data();
        };
        const size_t rowBytes = size_t(width_) * Image::CHANNELS;
        for (int row = 0; row < rows && !isBroken_; ++row) {
            shrinker_.next(readRow, into + size_t(row) * rowBytes);
        }
        return !isBroken_;
    }

private:
    const std::unique_ptr<PictureRows> whole_;
    const int width_;
    const int height_;
    RowShrinker shrinker_;
    std::vector<uint8_t> row_;
    bool isBroken_ = false;
};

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

/// A file without a name, so that nothing of it is left when the process ends, however it ends.
/// Room in it is handed out under the pictures' lock; the bytes are written and read without it.
class KeptPictures::SpillFile {
public:
    explicit SpillFile(std::string folder) : folder_(std::move(folder)) {}
    ~SpillFile() {
        if (file_ >= 0) {
            close(file_);
        }
    }
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    /// Where `size` bytes may go; nothing once the file cannot be made or written.
    std::optional<uint64_t> reserve(size_t size) {
        if (isBroken_ || (file_ < 0 && !open())) {
            return std::nullopt;
        }
        const uint64_t place = end_;
        end_ += size;
        return place;
    }

    bool write(uint64_t place, const std::string& bytes) {
        const bool isWritten = whole(bytes.size(), [&](size_t done) {
            return pwrite(file_, bytes.data() + done, bytes.size() - done, off_t(place + done));
        });
        isBroken_ = isBroken_ || !isWritten;
        return isWritten;
    }

    std::optional<std::string> read(uint64_t place, size_t size) const {
        std::string bytes(size, '\0');
        const bool isRead = whole(size, [&](size_t done) {
            return pread(file_, bytes.data() + done, size - done, off_t(place + done));
        });
        return isRead ? std::optional(std::move(bytes)) : std::nullopt;
    }

    /// Gives the disk back; the file's length stays, so that no other place moves.
    void release(uint64_t place, size_t size) const {
        fallocate(file_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(place), off_t(size));
    }

private:
    /// Whether `step`, given what is done so far, moved all `size` bytes: a step may move part of
    /// them, or be interrupted before it moves any; one that moves none, as at the file's end,
    /// has failed.
    template <typename Step>
    static bool whole(size_t size, Step step) {
        for (size_t done = 0; done < size;) {
            const ssize_t moved = step(done);
            if (moved < 0 && errno == EINTR) {
                continue;
            }
            if (moved <= 0) {
                return false;
            }
            done += size_t(moved);
        }
        return true;
    }

    bool open() {
        if (!folder_.empty() && Files::makeFolder(folder_)) {
            file_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (file_ < 0) {
                // A file system without nameless files: a named one, its name removed at once.
                std::string path = folder_ + "/pictures-XXXXXX";
                file_ = mkostemp(path.data(), O_CLOEXEC);
                if (file_ >= 0) {
                    unlink(path.c_str());
                }
            }
        }
        isBroken_ = file_ < 0;
        return !isBroken_;
    }

    const std::string folder_;
    int file_ = -1;
    uint64_t end_ = 0;
    std::atomic<bool> isBroken_ = false;
};

KeptPictures::KeptPictures(size_t budgetBytes, size_t memoryBudgetBytes, std::string folder)
    : budget_(budgetBytes), memoryBudget_(memoryBudgetBytes),
      file_(std::make_unique<SpillFile>(std::move(folder))) {}

KeptPictures::~KeptPictures() = default;

std::string KeptPictures::cacheFolder() {
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME"); cacheHome && *cacheHome == '/') {
        return std::string(cacheHome) + "/glamfold";
    }
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? std::string(home) + "/.cache/glamfold" : std::string();
}

KeptPictures& KeptPictures::instance() {
    // Never destroyed: workers may still be unpacking as the process ends.
    static KeptPictures& pictures = *new KeptPictures;
    return pictures;
}

std::optional<std::shared_future<KeptPictures::Packed>>
KeptPictures::findPacked(const std::string& file, std::unique_lock<std::mutex>& lock) {
    const auto found = entries_.find(file);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    Entry& entry = found->second;
    entry.lastUse = ++uses_;
    ++unpackings_;
    if (entry.packed.valid()) {
        return entry.packed;
    }
    const Entry inFile = entry;
    lock.unlock();
    std::optional<std::string> bytes = file_->read(*inFile.place, inFile.bytes);
    lock.lock();
    // A place in the file is never given twice, so it tells whether the entry is still the one
    // read.
    const auto again = entries_.find(file);
    const bool isSame = again != entries_.end() && again->second.place == inFile.place;
    if (!bytes || !isSame) {
        if (isSame) {
            // Decoded again, rather than shown empty.
            forget(again);
        } else if (again != entries_.end()) {
            // Forgotten and decoded again meanwhile.
            return findPacked(file, lock);
        }
        return std::nullopt;
    }
    std::promise<Packed> read;
    read.set_value({.width = inFile.width, .height = inFile.height, .bytes = std::move(*bytes)});
    return read.get_future().share();
}

Image KeptPictures::get(const std::string& file, const std::function<Image()>& decode) {
    std::unique_lock lock(mutex_);
    const auto packed = findPacked(file, lock);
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
    if (const auto packed = findPacked(file, lock)) {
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
        (found->second.packed.valid() &&
         found->second.packed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)) {
        return nullptr;
    }
    const auto packed = findPacked(file, lock);
    if (!packed) {
        return nullptr;
    }
    try {
        return std::make_unique<Unpacker>(*packed);
    } catch (...) {
        // A decode that has just failed, about to be forgotten.
        return nullptr;
    }
}

std::unique_ptr<PictureRows> KeptPictures::shrunkRows(const std::string& file, int width,
                                                      int height) {
    std::unique_ptr<PictureRows> whole = rows(file);
    if (!whole || whole->width() == 0 || whole->height() == 0) {
        return nullptr;
    }
    return std::make_unique<ShrunkRows>(std::move(whole), width, height);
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
    const int width = packed.width;
    const int height = packed.height;
    promise.set_value(std::move(packed));

    lock.lock();
    const auto entry = entries_.find(file);
    if (entry != entries_.end()) {
        entry->second.bytes = bytes;
        entry->second.width = width;
        entry->second.height = height;
        packedBytes_ += bytes;
        bytesInMemory_ += bytes;
        trim(file, lock);
    }
    return image;
}

template <typename Candidate>
std::unordered_map<std::string, KeptPictures::Entry>::iterator
KeptPictures::oldest(const std::string& keep, Candidate isCandidate) {
    auto oldest = entries_.end();
    for (auto i = entries_.begin(); i != entries_.end(); ++i) {
        // Others may be waiting for one that is still being decoded.
        const bool isReady =
            !i->second.packed.valid() ||
            i->second.packed.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (i->first != keep && isReady && !i->second.isMoving && isCandidate(i->second) &&
            (oldest == entries_.end() || i->second.lastUse < oldest->second.lastUse)) {
            oldest = i;
        }
    }
    return oldest;
}

void KeptPictures::trim(const std::string& keep, std::unique_lock<std::mutex>& lock) {
    while (bytesInMemory_ > memoryBudget_) {
        const auto moving = oldest(
            keep, [](const Entry& entry) { return entry.packed.valid() && entry.bytes > 0; });
        if (moving == entries_.end()) {
            break;
        }
        Entry& entry = moving->second;
        const std::string name = moving->first;
        if (!entry.place) {
            entry.place = file_->reserve(entry.bytes);
            if (!entry.place) {
                // Kept in memory, as much as the budget holds.
                break;
            }
            entry.isMoving = true;
            const std::shared_future<Packed> packed = entry.packed;
            const uint64_t place = *entry.place;
            lock.unlock();
            const bool isWritten = file_->write(place, packed.get().bytes);
            lock.lock();
            // Nothing else moves or forgets an entry while it moves.
            Entry& moved = entries_.at(name);
            moved.isMoving = false;
            if (!isWritten) {
                moved.place.reset();
                break;
            }
        }
        Entry& moved = entries_.at(name);
        moved.packed = {};
        bytesInMemory_ -= moved.bytes;
    }
    while (packedBytes_ > budget_) {
        const auto forgotten = oldest(keep, [](const Entry&) { return true; });
        if (forgotten == entries_.end()) {
            return;
        }
        forget(forgotten);
    }
}

void KeptPictures::forget(std::unordered_map<std::string, Entry>::iterator entry) {
    packedBytes_ -= entry->second.bytes;
    if (entry->second.packed.valid()) {
        bytesInMemory_ -= entry->second.bytes;
    }
    if (entry->second.place) {
        file_->release(*entry->second.place, entry->second.bytes);
    }
    entries_.erase(entry);
}

KeptPictures::Figures KeptPictures::figures() const {
    const std::lock_guard lock(mutex_);
    return {
        .packedBytes = packedBytes_, .bytesInMemory = bytesInMemory_, .unpackings = unpackings_};
}

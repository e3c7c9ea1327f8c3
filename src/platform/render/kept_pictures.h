#pragma once

#include "platform/render/image.h"
#include "platform/render/picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

/// The pixels of every picture file decoded so far, packed, so that the atlas may drop a picture
/// and ask for it again without the file being decoded again: unpacking costs a tenth of decoding,
/// and the pixels of painted art pack to about a tenth of their size. When the packed pixels pass
/// their budget, those unused for longest go first. Safe from any thread.
class KeptPictures {
public:
    /// Holds every picture of an hour of play on the largest screens.
    static constexpr size_t BUDGET_BYTES = size_t(48) << 20;

    static KeptPictures& instance();

    explicit KeptPictures(size_t budgetBytes = BUDGET_BYTES) : budget_(budgetBytes) {}

    /// The pixels of `file`: from `decode` the first time, unpacked after. Two threads that ask for
    /// the same file at once decode it once.
    Image get(const std::string& file, const std::function<Image()>& decode);
    /// Reads a file's pixels a row at a time: nothing if it cannot be read at all.
    using RowDecode = std::function<std::unique_ptr<PictureRows>()>;

    /// The same pixels shrunk to that size. They are shrunk as they come, a few rows at a time,
    /// both as `decode` reads them and as they are unpacked after, so that the whole picture is
    /// never in memory beside its smaller copy.
    Image getShrunk(const std::string& file, const RowDecode& decode, int width, int height);
    /// The pixels of a file decoded before, unpacked a band at a time as they are read; nothing if
    /// it has not been decoded yet, or is being decoded.
    std::unique_ptr<PictureRows> rows(const std::string& file);

    struct Figures {
        size_t packedBytes = 0;
        int64_t unpackings = 0;
    };
    Figures figures() const;

private:
    struct Packed {
        int width = 0;
        int height = 0;
        std::string bytes;
    };
    class Unpacker;
    struct Entry {
        std::shared_future<Packed> packed;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };

    /// The entry's packed pixels, once ready, if the file has been decoded; notes the use.
    std::optional<std::shared_future<Packed>> findPacked(const std::string& file);
    /// Keeps the pixels of a file not kept yet, which `decode` packs as it decodes them, and
    /// returns what `decode` returns.
    Image decodeAndKeep(const std::string& file, const std::function<Image(Packed&)>& decode,
                        std::unique_lock<std::mutex>& lock);
    /// Forgets what was unused for longest until the rest fits the budget; never `keep`.
    void trim(const std::string& keep);

    const size_t budget_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    size_t packedBytes_ = 0;
    uint64_t uses_ = 0;
    int64_t unpackings_ = 0;
};

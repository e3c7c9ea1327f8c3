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
/// and the pixels of painted art pack to about a tenth of their size. Those used lately stay in
/// memory; the others move to a file of the cache folder, so that a long play, which meets new
/// pictures all along, keeps its memory flat. When all that is kept passes its budget, what was
/// unused for longest is forgotten. Safe from any thread.
class KeptPictures {
public:
    /// Holds every picture of an hour of play on the largest screens.
    static constexpr size_t BUDGET_BYTES = size_t(48) << 20;
    /// What was asked for again lately. The rest is read back from the file, mostly from the
    /// system's cache: far less than the unpacking that follows, and no memory of the game's. At
    /// 972 by 1728, ten minutes of play keep 11 MB packed; kept all in memory, they raised the
    /// peak by 9 MB against 1 MB kept.
    static constexpr size_t MEMORY_BUDGET_BYTES = size_t(2) << 20;

    static KeptPictures& instance();

    /// Moves what passes `memoryBudgetBytes` to a nameless file in `folder`, created when first
    /// needed and gone with the process. Without a folder, or where no file can be written there,
    /// everything stays in memory.
    explicit KeptPictures(size_t budgetBytes = BUDGET_BYTES,
                          size_t memoryBudgetBytes = MEMORY_BUDGET_BYTES,
                          std::string folder = cacheFolder());
    ~KeptPictures();
    KeptPictures(const KeptPictures&) = delete;
    KeptPictures& operator=(const KeptPictures&) = delete;

    /// `$XDG_CACHE_HOME/glamfold`, or `~/.cache/glamfold`.
    static std::string cacheFolder();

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
    /// The same, shrunk to that size as they are read.
    std::unique_ptr<PictureRows> shrunkRows(const std::string& file, int width, int height);

    struct Figures {
        /// In memory and in the file together.
        size_t packedBytes = 0;
        size_t bytesInMemory = 0;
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
    class SpillFile;
    struct Entry {
        /// Not valid while the packed pixels are in the file alone.
        std::shared_future<Packed> packed;
        size_t bytes = 0;
        uint64_t lastUse = 0;
        int width = 0;
        int height = 0;
        /// Where a copy of the packed pixels lies in the file.
        std::optional<uint64_t> place;
        bool isMoving = false;
    };

    /// The entry's packed pixels, once ready, if the file has been decoded; notes the use. What is
    /// in the file is read back with the lock let go; if it cannot be, the entry is forgotten.
    std::optional<std::shared_future<Packed>> findPacked(const std::string& file,
                                                         std::unique_lock<std::mutex>& lock);
    /// Keeps the pixels of a file not kept yet, which `decode` packs as it decodes them, and
    /// returns what `decode` returns.
    Image decodeAndKeep(const std::string& file, const std::function<Image(Packed&)>& decode,
                        std::unique_lock<std::mutex>& lock);
    /// Moves what was unused for longest to the file until the rest fits the memory budget, and
    /// forgets what was unused for longest until all fits the budget; never `keep`. Writes with
    /// the lock let go.
    void trim(const std::string& keep, std::unique_lock<std::mutex>& lock);
    /// The ready entry in memory, not `keep`, unused for longest, of those that `isCandidate`.
    template <typename Candidate>
    std::unordered_map<std::string, Entry>::iterator oldest(const std::string& keep,
                                                            Candidate isCandidate);
    void forget(std::unordered_map<std::string, Entry>::iterator entry);

    const size_t budget_;
    const size_t memoryBudget_;
    const std::unique_ptr<SpillFile> file_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    size_t packedBytes_ = 0;
    size_t bytesInMemory_ = 0;
    uint64_t uses_ = 0;
    int64_t unpackings_ = 0;
};

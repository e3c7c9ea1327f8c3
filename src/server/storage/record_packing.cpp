#include "server/storage/record_packing.h"

#include "server/core_kept.h"
#include "server/scratch_room.h"

#include <zstd.h>

#include <memory>
#include <stdexcept>

namespace server {
namespace {

/// The fastest of the regular levels: a record is packed on every request that changes it.
constexpr int PACKING_LEVEL = 1;
/// Far beyond any record, so that a damaged size cannot ask for the memory of the machine.
constexpr unsigned long long MOST_UNPACKED = 64ULL * 1024 * 1024;

struct FreeContext {
    void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

/// Making a context costs more than packing a record with it, and its tables are several times
/// the record: they are kept for the next record packed on the same core.
class Packer {
public:
    Packer() : context_(packers().take()) {
        if (!context_) {
            context_ = ZSTD_createCCtx();
        }
        if (!context_) {
            throw std::bad_alloc();
        }
    }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;
    ~Packer() { packers().giveBack(context_); }

    ZSTD_CCtx* get() const { return context_; }

private:
    static CoreKept<ZSTD_CCtx, FreeContext>& packers() {
        // Never ended, as a thread may pack while the program ends.
        static auto* const kept = new CoreKept<ZSTD_CCtx, FreeContext>();
        return *kept;
    }

    ZSTD_CCtx* context_;
};

ZSTD_DCtx& unpacker() {
    thread_local const std::unique_ptr<ZSTD_DCtx, FreeContext> context(ZSTD_createDCtx());
    if (!context) {
        throw std::bad_alloc();
    }
    return *context;
}

bool isPacked(std::string_view stored) {
    constexpr unsigned char MAGIC[] = {0x28, 0xb5, 0x2f, 0xfd};
    return stored.size() >= sizeof(MAGIC) &&
           std::string_view(stored.data(), sizeof(MAGIC)) ==
               std::string_view(reinterpret_cast<const char*>(MAGIC), sizeof(MAGIC));
}

} // namespace

std::string packRecord(std::string_view text) {
    ScratchRoom room(ZSTD_compressBound(text.size()));
    const Packer packer;
    const std::size_t size = ZSTD_compressCCtx(packer.get(), room.data(), room.size(), text.data(),
                                               text.size(), PACKING_LEVEL);
    if (ZSTD_isError(size)) {
        throw std::runtime_error(std::string("Cannot pack a record: ") + ZSTD_getErrorName(size));
    }
    return {room.data(), size};
}

std::optional<std::string> unpackRecord(std::string_view stored) {
    if (!isPacked(stored)) {
        return std::string(stored);
    }
    const unsigned long long size = ZSTD_getFrameContentSize(stored.data(), stored.size());
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN ||
        size > MOST_UNPACKED) {
        return std::nullopt;
    }
    std::string text(size, '\0');
    const std::size_t unpacked =
        ZSTD_decompressDCtx(&unpacker(), text.data(), text.size(), stored.data(), stored.size());
    if (ZSTD_isError(unpacked) || unpacked != size) {
        return std::nullopt;
    }
    return text;
}

} // namespace server

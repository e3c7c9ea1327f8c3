#include "server/storage/write_ahead_log.h"

#include "platform/base/files.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace server {
namespace {

constexpr std::size_t HEADER_SIZE = 32;
constexpr std::size_t FRAME_HEADER_SIZE = 24;
constexpr std::uint32_t MAGIC = 0x377f0682;
/// The index's header, as SQLite keeps it twice at the start of the `-shm` file, in the
/// computer's own byte order.
constexpr std::size_t INDEX_HEADER_SIZE = 48;
constexpr std::size_t INDEX_FRAMES_AT = 16;
constexpr std::size_t INDEX_SALT_AT = 32;

using Sums = std::array<std::uint32_t, 2>;
using Salts = std::array<std::uint32_t, 2>;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t nativeOrder(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

/// SQLite's checksum over words of the log's byte order, going on from `sums`.
void addSums(std::string_view bytes, bool isBigEndian, Sums& sums) {
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const auto word = [&](std::size_t i) {
            return isBigEndian ? bigEndian(bytes, i) : __builtin_bswap32(bigEndian(bytes, i));
        };
        sums[0] += word(at) + sums[1];
        sums[1] += word(at + 4) + sums[0];
    }
}

struct Log {
    std::string_view bytes;
    std::size_t pageSize;
    bool isBigEndian;

    std::size_t frameSize() const { return FRAME_HEADER_SIZE + pageSize; }
    std::size_t frames() const {
        return bytes.size() < HEADER_SIZE ? 0 : (bytes.size() - HEADER_SIZE) / frameSize();
    }
    std::string_view frame(std::size_t index) const {
        return bytes.substr(HEADER_SIZE + index * frameSize(), frameSize());
    }
    static Sums storedSums(std::string_view header, std::size_t at) {
        return {bigEndian(header, at), bigEndian(header, at + 4)};
    }
    /// Whether the frame holds together with the sums of the one before it.
    static Salts saltsOf(std::string_view frame) {
        return {bigEndian(frame, 8), bigEndian(frame, 12)};
    }
    bool isSound(std::size_t index, Sums sums, Salts salts) const {
        const std::string_view f = frame(index);
        if (saltsOf(f) != salts) {
            return false;
        }
        addSums(f.substr(0, 8), isBigEndian, sums);
        addSums(f.substr(FRAME_HEADER_SIZE), isBigEndian, sums);
        return sums == storedSums(f, 16);
    }
    /// Whether a frame after `index`, of the log's salts, holds together with the sums that its
    /// own predecessor carries: then it was written after the frame that failed. Without the
    /// salts, those of the frame before it.
    bool hasLaterFrame(std::size_t index, std::optional<Salts> salts) const {
        for (std::size_t later = index + 1; later < frames(); ++later) {
            const Salts own = saltsOf(frame(later - 1));
            if (isSound(later, storedSums(frame(later - 1), 16), salts.value_or(own)) &&
                (salts || saltsOf(frame(later)) == own)) {
                return true;
            }
        }
        return false;
    }
};

bool isPageSize(std::size_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

/// The page size of the database file, from its own header.
std::optional<std::size_t> pageSizeOf(const std::string& databasePath) {
    const auto file = Files::read(databasePath);
    if (!file || file->size() < 18) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(static_cast<unsigned char>((*file)[16]) << 8 |
                                               static_cast<unsigned char>((*file)[17]));
    return size == 1 ? 65536 : size;
}

/// The frames that the last commit left in the log, as its index counts them, with the salts of
/// that log; nothing without an index.
std::optional<std::pair<std::uint32_t, std::string>>
committedFrames(const std::string& databasePath) {
    const auto index = Files::read(databasePath + "-shm");
    if (!index || index->size() < 2 * INDEX_HEADER_SIZE ||
        index->compare(0, INDEX_HEADER_SIZE, *index, INDEX_HEADER_SIZE, INDEX_HEADER_SIZE) != 0) {
        return std::nullopt;
    }
    return std::pair{nativeOrder(*index, INDEX_FRAMES_AT), index->substr(INDEX_SALT_AT, 8)};
}

} // namespace

bool isWriteAheadLogDamaged(const std::string& databasePath) {
    const auto committed = committedFrames(databasePath);
    const auto bytes = Files::read(databasePath + "-wal");
    if (!bytes || bytes->size() <= HEADER_SIZE) {
        return committed && committed->first > 0;
    }
    const std::string_view header(*bytes);
    const std::uint32_t magic = bigEndian(header, 0);
    Sums sums{};
    const bool isBigEndian = (magic & 1) != 0;
    addSums(header.substr(0, 24), isBigEndian, sums);
    const bool isHeaderSound = (magic & ~1u) == MAGIC && isPageSize(bigEndian(header, 8)) &&
                               sums == Log::storedSums(header, 24);
    const std::size_t pageSize =
        isHeaderSound ? bigEndian(header, 8) : pageSizeOf(databasePath).value_or(4096);
    const Log log{header, pageSize, isHeaderSound && isBigEndian};
    // The index counts for this log only if it has the same salts; a damaged header has none.
    const std::uint32_t counted =
        committed && (!isHeaderSound || committed->second == header.substr(16, 8))
            ? committed->first
            : 0;
    if (!isHeaderSound) {
        return counted > 0 || log.hasLaterFrame(0, std::nullopt);
    }
    const Salts salts{bigEndian(header, 16), bigEndian(header, 20)};
    std::size_t sound = 0;
    while (sound < log.frames() && log.isSound(sound, sums, salts)) {
        sums = Log::storedSums(log.frame(sound), 16);
        ++sound;
    }
    return sound < counted || (sound < log.frames() && log.hasLaterFrame(sound, salts));
}

} // namespace server

#include "platform/base/write_ahead_log.h"

#include "platform/base/files.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace WriteAheadLog {
namespace {

// The layouts of SQLite's files, as its documentation of the file format gives them.
constexpr std::uint32_t MAGIC = 0x377f0682;
constexpr std::uint32_t FORMAT_VERSION = 3007000;
constexpr size_t HEADER_BYTES = 32;
constexpr size_t FRAME_HEADER_BYTES = 24;
constexpr size_t INDEX_HEADER_BYTES = 48;
/// After the index header's two copies, the checkpoint's record opens with the frames copied back.
constexpr size_t BACKFILL_OFFSET = 2 * INDEX_HEADER_BYTES;

using Checksum = std::array<std::uint32_t, 2>;

std::uint32_t bigEndian(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t native(std::string_view bytes, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

/// SQLite's checksum, continued from `sum` over the bytes, a multiple of eight, read as 32-bit
/// words big-endian or in the machine's own order.
Checksum checksum(std::string_view bytes, Checksum sum, bool isBigEndian) {
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const std::uint32_t first = isBigEndian ? bigEndian(bytes, at) : native(bytes, at);
        const std::uint32_t second = isBigEndian ? bigEndian(bytes, at + 4) : native(bytes, at + 4);
        sum[0] += first + sum[1];
        sum[1] += second + sum[0];
    }
    return sum;
}

/// What the shared-memory index says of the log: how many frames were committed, and how many of
/// them were copied back into the database already.
struct Index {
    std::uint32_t lastFrame = 0;
    std::uint32_t copiedBack = 0;
    std::string salts;
};

std::optional<Index> readIndex(const std::string& path) {
    const std::optional<std::string> bytes = Files::read(path);
    if (!bytes || bytes->size() < BACKFILL_OFFSET + 4) {
        return std::nullopt;
    }
    // The second copy is written first, so it is the newer one when the two differ.
    for (const size_t at : {INDEX_HEADER_BYTES, size_t{0}}) {
        const std::string_view header = std::string_view(*bytes).substr(at, INDEX_HEADER_BYTES);
        const bool isInitialised = header[12] == 1;
        const Checksum sum =
            checksum(header.substr(0, 40), {}, std::endian::native == std::endian::big);
        if (native(header, 0) == FORMAT_VERSION && isInitialised && sum[0] == native(header, 40) &&
            sum[1] == native(header, 44)) {
            return Index{.lastFrame = native(header, 16),
                         .copiedBack = native(*bytes, BACKFILL_OFFSET),
                         .salts = std::string(header.substr(32, 8))};
        }
    }
    return std::nullopt;
}

/// Whether the frame is whole on the checksum that the frame before it ended with.
bool holds(std::string_view frame, std::string_view salts, Checksum before, bool isBigEndian) {
    const Checksum sum = checksum(frame.substr(FRAME_HEADER_BYTES),
                                  checksum(frame.substr(0, 8), before, isBigEndian), isBigEndian);
    return frame.substr(8, 8) == salts && sum[0] == bigEndian(frame, 16) &&
           sum[1] == bigEndian(frame, 20);
}

Checksum storedChecksum(std::string_view frame) {
    return {bigEndian(frame, 16), bigEndian(frame, 20)};
}

} // namespace

std::optional<std::string> damage(const std::string& path) {
    const std::optional<Index> index = readIndex(path + "-shm");
    const bool isOwed = index && index->lastFrame > index->copiedBack;
    const std::string log = Files::read(path + "-wal").value_or("");
    if (log.empty()) {
        return isOwed ? std::optional<std::string>("its write-ahead log is missing") : std::nullopt;
    }
    if (log.size() < HEADER_BYTES) {
        return "its write-ahead log is cut short";
    }
    const std::string_view bytes(log);
    const std::uint32_t magic = bigEndian(bytes, 0);
    const std::uint32_t pageSize = bigEndian(bytes, 8);
    const bool isBigEndian = (magic & 1) != 0;
    const Checksum headerSum = checksum(bytes.substr(0, 24), {}, isBigEndian);
    if ((magic & ~1U) != MAGIC || bigEndian(bytes, 4) != FORMAT_VERSION || pageSize < 512 ||
        pageSize > 65536 || !std::has_single_bit(pageSize) ||
        headerSum[0] != bigEndian(bytes, 24) || headerSum[1] != bigEndian(bytes, 28)) {
        return log.size() > HEADER_BYTES || isOwed
                   ? std::optional<std::string>("its write-ahead log has a damaged header")
                   : std::nullopt;
    }
    const std::string_view salts = bytes.substr(16, 8);
    const size_t frameBytes = FRAME_HEADER_BYTES + pageSize;
    const size_t frames = (log.size() - HEADER_BYTES) / frameBytes;
    const auto frame = [&](size_t number) {
        return bytes.substr(HEADER_BYTES + number * frameBytes, frameBytes);
    };
    size_t whole = 0;
    size_t committed = 0;
    for (Checksum sum = headerSum; whole < frames && holds(frame(whole), salts, sum, isBigEndian);
         ++whole) {
        sum = storedChecksum(frame(whole));
        if (bigEndian(frame(whole), 4) != 0) {
            committed = whole + 1;
        }
    }
    // An unclean exit can leave the frames of one write unfinished at the end, never a sound frame
    // after a broken one.
    for (size_t later = whole + 1; later < frames; ++later) {
        if (holds(frame(later), salts, storedChecksum(frame(later - 1)), isBigEndian)) {
            return "a frame of its write-ahead log is damaged";
        }
    }
    if (isOwed && (index->salts != salts || committed < index->lastFrame)) {
        return "its write-ahead log has lost committed frames";
    }
    return std::nullopt;
}

} // namespace WriteAheadLog

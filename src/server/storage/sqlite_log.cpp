#include "server/storage/sqlite_log.h"

#include "platform/base/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace server {
namespace {

/// How much longer the log is made at once when the writer reaches its end: as much as it holds
/// already, within these bounds. The writer waits meanwhile, a millisecond or two for the most.
constexpr std::int64_t GROWTH_LEAST = 1 << 20;
constexpr std::int64_t GROWTH_MOST = 2 << 20;
/// The header at the start of SQLite's log.
constexpr std::int64_t HEADER_SIZE = 32;

/// The size of the open file; none if it cannot be told. Not by its status: once its times have
/// been asked for, each later write gives it times that the next sync must write too.
std::optional<std::int64_t> sizeOf(int file) {
    const off_t end = ::lseek(file, 0, SEEK_END);
    return end < 0 ? std::nullopt : std::optional<std::int64_t>(end);
}

/// Writes `length` zero bytes into the file from `at`; false if the disk took fewer. A page at a
/// time: the system keeps what one write brings in as one piece, up to megabytes, and writes a
/// piece to the disk whole whenever a commit changes any byte of it.
bool writeZeros(int file, std::int64_t at, std::int64_t length) {
    constexpr std::int64_t PAGE = 4096;
    static const std::array<char, PAGE> zeros{};
    while (length > 0) {
        const std::int64_t part = std::min(length, PAGE - at % PAGE);
        const ssize_t written = ::pwrite(file, zeros.data(), static_cast<std::size_t>(part), at);
        if (written <= 0) {
            return false;
        }
        at += written;
        length -= written;
    }
    return true;
}

} // namespace

SqliteLog::SqliteLog(std::string location)
    : location_(std::move(location)),
      file_(::open((location_ + "-wal").c_str(), O_RDWR | O_CLOEXEC)),
      room_(file_ >= 0 ? sizeOf(file_).value_or(0) : 0) {}

SqliteLog::~SqliteLog() {
    if (file_ >= 0) {
        ::close(file_);
    }
}

void SqliteLog::grow() {
    if (file_ < 0 || !hasDurableHeader_.load(std::memory_order_acquire)) {
        return;
    }
    // Only past the end of the file, and only in the writer's turn: SQLite writes nowhere else.
    const std::optional<std::int64_t> size = sizeOf(file_);
    if (!size || *size <= room_) {
        return;
    }
    const std::int64_t more = std::clamp(*size, GROWTH_LEAST, GROWTH_MOST);
    if (!writeZeros(file_, *size, more)) {
        Log::warning("[Server] Cannot make the log of {} longer ahead of the writer: {}", location_,
                     std::strerror(errno));
        // SQLite makes it longer as it writes, as it does without this.
        room_ = std::numeric_limits<std::int64_t>::max();
        return;
    }
    room_ = *size + more;
}

bool SqliteLog::sync() {
    const bool hasHeader = hasDurableHeader_.load(std::memory_order_relaxed) ||
                           sizeOf(file_).value_or(0) >= HEADER_SIZE;
    if (::fdatasync(file_) != 0) {
        return false;
    }
    if (hasHeader) {
        hasDurableHeader_.store(true, std::memory_order_release);
    }
    return true;
}

} // namespace server

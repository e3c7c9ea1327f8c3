/*
 * Maps a whole file read-only and hands out what follows its header; pages given back are read
 * from the file again at the next touch.
 */
#include "platform/audio/wave_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t HEADER_SIZE = 44;

} // namespace

WaveFile::WaveFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    const auto size = size_t(lseek(file, 0, SEEK_END));
    if (void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0); start != MAP_FAILED) {
        bytes_ = {static_cast<uint8_t*>(start), size};
    }
    // The mapping outlives the descriptor, so the file need not stay open.
    close(file);
}

WaveFile::~WaveFile() {
    munmap(bytes_.data(), bytes_.size());
}

std::span<uint8_t> WaveFile::samples() const {
    return bytes_.size() > HEADER_SIZE ? bytes_.subspan(HEADER_SIZE) : std::span<uint8_t>();
}

void WaveFile::pageOut() const {
    madvise(bytes_.data(), bytes_.size(), MADV_DONTNEED);
}

void WaveFile::pageOut(size_t from, size_t to) const {
    static const auto PAGE = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = uintptr_t(samples().data() + from);
    const auto end = uintptr_t(samples().data() + std::min(to, samples().size()));
    // Rounds the start up and the end down, so neighbouring bytes keep their pages. With 4096-byte
    // pages, samples 0 to 10000 lie at 44 to 10044 of the mapping, and only 4096 to 8192 is given
    // back.
    const uintptr_t firstWhole = (start + PAGE - 1) / PAGE * PAGE;
    const uintptr_t endOfWhole = end / PAGE * PAGE;
    if (firstWhole < endOfWhole) {
        madvise(reinterpret_cast<void*>(firstWhole), endOfWhole - firstWhole, MADV_DONTNEED);
    }
}

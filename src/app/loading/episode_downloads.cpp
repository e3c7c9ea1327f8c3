/*
 * Words a download's progress for the player, and leads callers to the downloads through a
 * callback kept in one static slot. `setFinder` fills the slot and `current` calls what it holds,
 * so the first must have run before the second.
 */
#include "app/loading/episode_downloads.h"

#include "core/text/translation.h"

#include <fmt/core.h>

namespace {

constexpr float MEGABYTE = 1024 * 1024;

/// The roof gives it once, so it outlives the resets of the tests' processes.
Callback<IEpisodeDownloads&()>& finder() {
    static Callback<IEpisodeDownloads&()> find;
    return find;
}

} // namespace

std::string IEpisodeDownloads::DownloadInfo::toString() const {
    // 1,572,864 of 3,145,728 bytes reads as "1.5 MB of 3.0 MB".
    return Translation::_(
        "[{number}/{count}] Downloading {done} MB of {total} MB",
        {{"number", downloadNumber},
         {"count", totalDownloads},
         {"done", fmt::format("{:.1f}", static_cast<float>(downloaded) / MEGABYTE)},
         {"total", fmt::format("{:.1f}", static_cast<float>(totalSize) / MEGABYTE)}});
}

IEpisodeDownloads& IEpisodeDownloads::current() {
    return finder()();
}

void IEpisodeDownloads::setFinder(Callback<IEpisodeDownloads&()> find) {
    finder() = std::move(find);
}

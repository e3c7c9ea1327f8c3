/*
 * Downloads the bundles that episodes still lack, one after another, and records the ids that
 * failed. A request chooses its episodes, drops those with nothing to fetch, then runs each
 * download to its end. The episodes that the player waits for publish their progress in
 * currentDownload_, while the first locked ones load without showing there. Both paths write to
 * failedDownloads_, so a failure in the background also counts when the player's episodes are
 * chosen.
 */
#include "game/download_manager.h"

#include "core/loading/loading_task_v2.h"
#include "platform/base/lists.h"
#include "platform/base/main_loop.h"
#include "platform/device/bundles.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

namespace {

using Episodes = DownloadManager::Episodes;

std::string bundleOf(const EpisodeInfo& episode) {
    return episode.package().episodeBundleReference();
}

std::vector<Ref<WorldTaskController>> getEpisodeLines() {
    const TaskManager& tasks = TaskManager::Instance();
    std::vector<Ref<WorldTaskController>> lines{tasks.mainTasks(), tasks.avatarTasks(),
                                                tasks.ravavizoVidoTasks(),
                                                tasks.zodidavidIvedaTasks()};
    // A line may be null, and the callers use the lines without a check. The order stays, with the
    // main line first.
    std::erase(lines, nullptr);
    return lines;
}

Episodes getUnlockedEpisodes() {
    Episodes episodes;
    for (const auto& line : getEpisodeLines()) {
        Lists::append(episodes, line->getUnlockedEpisodes());
    }
    return episodes;
}

Episodes getFirstLockedEpisodes() {
    Episodes episodes;
    for (const auto& line : getEpisodeLines()) {
        // At most one episode per line: of three lines, one of them with nothing locked, two
        // episodes come back.
        if (const Episodes locked = line->getLockedEpisodes(); !locked.empty()) {
            episodes.push_back(locked.front());
        }
    }
    return episodes;
}

/// Those that lack anything; the sizes are all asked for at once.
Task<Episodes> buildEpisodesToDownload(Episodes episodes) {
    std::vector<Task<int64_t>> sizes;
    for (const Ref<EpisodeInfo>& episode : episodes) {
        sizes.push_back(Bundles::downloadSizeAsync(bundleOf(*episode)));
    }
    Episodes lacking;
    for (size_t i = 0; i < episodes.size(); ++i) {
        // Awaited in the order of the requests, so sizes[i] belongs to episodes[i]. A size of 0
        // drops the episode.
        if (co_await sizes[i] > 0) {
            lacking.push_back(episodes[i]);
        }
    }
    co_return lacking;
}

} // namespace

bool DownloadManager::isEpisodeDependenciesDownloadFailed(std::string_view episodeId) const {
    return Lists::contains(failedDownloads_, episodeId);
}

bool DownloadManager::isEpisodeDependenciesDownloaded(const EpisodeInfo& episode) const {
    // A recorded failure outweighs the size, so such an episode counts as not downloaded until a
    // later attempt succeeds.
    return !isEpisodeDependenciesDownloadFailed(episode.episodeId()) &&
           Bundles::downloadSize(bundleOf(episode)) < 1;
}

Ref<ILoadingTaskV2>
DownloadManager::getEpisodeDependenciesDownloadTask(Ref<EpisodeInfo> episodeInfo,
                                                    bool forceDownloadEpisodeDependencies) {
    return LoadingTaskV2::create("DownloadEpisodeDependencies", this, [=, this] {
        return downloadEpisodeDependencies(episodeInfo, forceDownloadEpisodeDependencies);
    });
}

Task<void> DownloadManager::downloadEpisodeDependencies(Ref<EpisodeInfo> required, bool force) {
    const auto hasFailed = [this](const Ref<EpisodeInfo>& episode) {
        return isEpisodeDependenciesDownloadFailed(episode->episodeId());
    };
    const auto isRequired = [&required](const Ref<EpisodeInfo>& episode) {
        return episode->episodeId() == required->episodeId();
    };
    Episodes episodes = getUnlockedEpisodes();
    std::erase_if(episodes, hasFailed);
    // Failed episodes have left the list by now, so a failed one that is required returns only
    // when forced. With episodes 1 and 2 unlocked and 2 failed, requiring 2 gives 1 alone, or 1
    // and 2 when forced. The search keeps it from being added twice.
    if (!Lists::findIf(episodes, isRequired) && (force || !hasFailed(required))) {
        episodes.push_back(required);
    }
    co_await downloadEpisodeBundles(co_await buildEpisodesToDownload(episodes), false);
}

Task<void> DownloadManager::downloadLockedEpisodeDependencies() {
    // The downloads themselves are not awaited, so this task does not wait for them to end.
    downloadEpisodeBundles(co_await buildEpisodesToDownload(getFirstLockedEpisodes()), true);
}

Task<void> DownloadManager::downloadEpisodeBundles(Episodes episodes, bool downloadInBackground) {
    for (int i = 0; i < Lists::count(episodes); ++i) {
        const auto info = makeRef<DownloadInfo>();
        info->episode = episodes[i];
        info->downloadNumber = i + 1;
        info->totalDownloads = Lists::count(episodes);
        // A failure is recorded inside and does not stop the episodes that follow.
        co_await downloadBundle(info, downloadInBackground);
    }
}

Task<void> DownloadManager::downloadBundle(Ref<DownloadInfo> info, bool downloadInBackground) {
    const Ref<BundleDownload> download = Bundles::download(bundleOf(*info->episode));
    while (!download->isDone) {
        info->downloaded = download->downloadedBytes;
        info->totalSize = download->totalBytes;
        // The same object goes out again each frame with new numbers, so a listener that wants the
        // earlier ones must copy them.
        setCurrentDownload(info, downloadInBackground);
        co_await nextFrame();
    }
    // Erasing first clears an old failure after a success and keeps an id from being listed twice.
    // The list is settled before the empty value goes out, so a listener that reacts to it finds
    // the outcome.
    std::erase(failedDownloads_, info->episode->episodeId());
    if (!download->succeeded) {
        failedDownloads_.push_back(info->episode->episodeId());
    }
    setCurrentDownload(nullptr, downloadInBackground);
}

void DownloadManager::setCurrentDownload(const Ref<DownloadInfo>& info, bool downloadInBackground) {
    if (!downloadInBackground) {
        currentDownload_.setValue(info);
    }
}

#pragma once

#include "app/loading/episode_downloads.h"
#include "framework/patterns/manager.h"
#include "world/content/episode_info.h"

#include <string>
#include <vector>

class ILoadingTaskV2;

/// Fetches the room art of episodes before the map draws them, and remembers which failed. It
/// outlives re-authentication, and saves nothing.
class DownloadManager : public Manager<DownloadManager>, public IEpisodeDownloads {
public:
    using Episodes = std::vector<Ref<EpisodeInfo>>;

    void init() override {}

    /// Downloads what the unlocked episodes and this one lack. An episode that has failed is left
    /// alone, except for this one when it is forced.
    Ref<ILoadingTaskV2> getEpisodeDependenciesDownloadTask(Ref<EpisodeInfo> episodeInfo,
                                                           bool forceDownloadEpisodeDependencies);
    /// Starts on the next episode of each line, in the background.
    Task<void> downloadLockedEpisodeDependencies();

    bool isEpisodeDependenciesDownloadFailed(std::string_view episodeId) const override;
    bool isEpisodeDependenciesDownloaded(const EpisodeInfo& episode) const override;

    /// The download that the player is waiting for; empty between two.
    const IBehaviorSubjectReadonly<Ref<DownloadInfo>>& currentDownload() const override {
        return currentDownload_;
    }

private:
    Task<void> downloadEpisodeDependencies(Ref<EpisodeInfo> required, bool force);
    Task<void> downloadEpisodeBundles(Episodes episodes, bool downloadInBackground);
    Task<void> downloadBundle(Ref<DownloadInfo> info, bool downloadInBackground);
    void setCurrentDownload(const Ref<DownloadInfo>& info, bool downloadInBackground);

    BehaviorSubjectRepeat<Ref<DownloadInfo>> currentDownload_;
    /// By episode id.
    std::vector<std::string> failedDownloads_;
};

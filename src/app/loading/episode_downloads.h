#pragma once

#include "framework/subjects/subject.h"

#include <cstdint>
#include <string>
#include <string_view>

class EpisodeInfo;

/// The downloads of the episodes' room art, as the loading screen and the features ask after them.
/// The roof's `DownloadManager` does the downloading, and says at start-up where it is.
class IEpisodeDownloads {
public:
    /// One download, updated in place from frame to frame.
    struct DownloadInfo : Object {
        /// "[1/3] Downloading 0.5 MB of 2.0 MB".
        std::string toString() const;

        Ref<EpisodeInfo> episode;
        int downloadNumber = 0;
        int totalDownloads = 0;
        int64_t downloaded = 0;
        int64_t totalSize = 0;
    };

    /// The roof's, found anew on each call, since the manager that answers is made on first use.
    static IEpisodeDownloads& current();
    /// Tells where the roof's downloads are; once, at start-up.
    static void setFinder(Callback<IEpisodeDownloads&()> find);

    virtual ~IEpisodeDownloads() = default;

    virtual bool isEpisodeDependenciesDownloadFailed(std::string_view episodeId) const = 0;
    /// Whether the episode's art is all there, downloaded or shipped with the game.
    virtual bool isEpisodeDependenciesDownloaded(const EpisodeInfo& episode) const = 0;
    /// The download that the player is waiting for; empty between two.
    virtual const IBehaviorSubjectReadonly<Ref<DownloadInfo>>& currentDownload() const = 0;
};

/*
 * Checks how an episode's download reports its progress and how it treats an earlier failure. The
 * fixture keeps the last progress text the manager published, and each run clears it first, so an
 * empty result means that run reported nothing.
 */
#include "core/loading/loading_task.h"
#include "game/download_manager.h"
#include "platform/device/bundles.h"
#include "support/game_test.h"

namespace {

class DownloadManagerTest : public GameTest {
protected:
    DownloadManagerTest() {
        // The value is empty when no download runs; skipping it keeps the last text readable after
        // the download ends.
        manager.currentDownload().subscribe(context, [this](const auto& download) {
            if (download) {
                lastReport = download->toString();
            }
        });
    }

    /// What the loading screen was last told.
    std::string download(bool force) {
        lastReport.clear();
        await(LoadingTasksExtensions::executeTask(
            manager.getEpisodeDependenciesDownloadTask(episode, force)));
        EXPECT_FALSE(manager.currentDownload().value());
        return lastReport;
    }

    DownloadManager& manager = DownloadManager::Instance();
    Ref<EpisodePackage> package = makeRef<EpisodePackage>("episode-1");
    // Built from the package, which must stay declared above it.
    Ref<EpisodeInfo> episode = EpisodeInfo::create(*package);
    ManualSubjectContext context;
    std::string lastReport;
};

TEST_F(DownloadManagerTest, FailedEpisodeIsTriedAgainOnlyWhenForced) {
    Bundles::setHosting(Bundles::Hosting::Failing);
    EXPECT_EQ(download(false), "[1/1] Downloading 3.0 MB of 6.0 MB");
    EXPECT_TRUE(manager.isEpisodeDependenciesDownloadFailed("episode-1"));

    Bundles::setHosting(Bundles::Hosting::Slow);
    // The earlier failure is remembered, so an unforced run ends without a new attempt even though
    // the hosting now answers.
    EXPECT_EQ(download(false), "");
    EXPECT_FALSE(manager.isEpisodeDependenciesDownloaded(*episode));
    EXPECT_NE(download(true), "");
    EXPECT_TRUE(manager.isEpisodeDependenciesDownloaded(*episode));
    // Forcing does not fetch again what is already downloaded.
    EXPECT_EQ(download(true), "");
}

} // namespace

/*
 * Checks how downloads of an episode's bundles fail, are remembered as failed and are tried again.
 * The first test drives the download manager directly and watches the text of its reports. The
 * second finishes a map task in a loaded game whose next episode cannot be downloaded, and checks
 * that the task, its place in the line and the coins stay as they were.
 */
#include "app/download_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "core/loading/loading_task.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/device/bundles.h"
#include "support/game_test.h"
#include "support/loaded_game.h"
#include "world/content/episode_info.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

namespace {

class DownloadManagerTest : public GameTest {
protected:
    DownloadManagerTest() {
        // The value is empty when no download is running, so only real reports are kept, and
        // lastReport still holds the final one after the download is over.
        manager.currentDownload().subscribe(context, [this](const auto& download) {
            if (download) {
                lastReport = download->toString();
            }
        });
    }

    /// What the loading screen was last told.
    std::string download(bool force) {
        // Cleared first, so an empty result means that this call reported no download at all.
        lastReport.clear();
        await(LoadingTasksExtensions::executeTask(
            manager.getEpisodeDependenciesDownloadTask(episode, force)));
        EXPECT_FALSE(manager.currentDownload().value());
        return lastReport;
    }

    DownloadManager& manager = DownloadManager::Instance();
    Ref<EpisodePackage> package = makeRef<EpisodePackage>("episode-1");
    Ref<EpisodeInfo> episode = EpisodeInfo::create(*package);
    ManualSubjectContext context;
    std::string lastReport;
};

TEST_F(DownloadManagerTest, FailedEpisodeIsTriedAgainOnlyWhenForced) {
    Bundles::setHosting(Bundles::Hosting::Failing);
    // The failing hosting breaks off halfway, so the last report stays at 3 of 6 mb.
    EXPECT_EQ(download(false), "[1/1] Downloading 3.0 mb / 6.0 mb");
    EXPECT_TRUE(manager.isEpisodeDependenciesDownloadFailed("episode-1"));

    Bundles::setHosting(Bundles::Hosting::Slow);
    // The hosting works again, but the failure is remembered and an unforced call does not even
    // try. The forced call below does.
    EXPECT_EQ(download(false), "");
    EXPECT_FALSE(manager.isEpisodeDependenciesDownloaded(*episode));
    EXPECT_NE(download(true), "");
    EXPECT_TRUE(manager.isEpisodeDependenciesDownloaded(*episode));
    // Force overrides a remembered failure, not a finished download: with everything in place
    // nothing is fetched again.
    EXPECT_EQ(download(true), "");
}

using MapTaskDownloadTest = LoadedGameTest;

TEST_F(MapTaskDownloadTest, ATaskWhoseEpisodeCannotBeHadEndsUndoneAndUnpaid) {
    TaskManager& hub = TaskManager::Instance();
    WorldTaskController& line = *hub.mainTasks();
    // Approves each task of the first episode, so that the line moves on to the second, whose
    // bundles are not there yet.
    for (const EpisodeTasksGroup& group : line.getAllEpisodes().front()->tasksGroups()) {
        for (const Ref<SerTask>& task : group.tasks) {
            ApiPendingActions::Instance().addAction(
                makeRef<ApproveTaskAction>(task->fullTaskId, CompletedTask::ServerId_Done, false));
        }
    }
    // Has to succeed before the active tasks are read, because the check below relies on the
    // approvals having taken effect.
    ASSERT_TRUE(sync());
    // Gives the player a known sum, so that a payment for the unfinished task would show as a
    // change from 500.
    CoinsManager::Instance().cheatAddCoins(500);
    const Ref<IMapTask> task = line.activeMapTasks().value().at(0);
    ASSERT_EQ(task->taskId(), "episode-2.t1");

    Bundles::setHosting(Bundles::Hosting::Failing);
    await(hub.finishTask(hub.mainTasks(), task, false));
    ASSERT_TRUE(DownloadManager::Instance().isEpisodeDependenciesDownloadFailed("episode-2"));
    ASSERT_TRUE(sync());
    // Compares the object itself: the same task is still active, not a new one with the same id.
    EXPECT_EQ(line.activeMapTasks().value().at(0), task);
    EXPECT_FALSE(line.isMapTaskDone({"episode-2", 1}));
    EXPECT_EQ(CoinsManager::Instance().coinsQuantity(), 500);
    EXPECT_FALSE(hasLogged("Task done="));
}

} // namespace

/*
 * Feeds lists of promoted games through the remote config and checks which games are offered, how
 * often each is drawn and from which player level. Each test starts from promoting, which replaces
 * the list and logs in again, so the state of an earlier list does not carry over. The last test
 * follows a game from the list through the task controller to its store link.
 */
#include "cross_promo/cross_promo_manager.h"
#include "cross_promo/cross_promo_task.h"
#include "framework/remote_config/remote_config_manager.h"
#include "platform/device/application.h"
#include "support/loaded_game.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using testing::IsEmpty;

class CrossPromoTest : public LoadedGameTest {
protected:
    /// The remote list of promoted games, read as a new log-in reads it.
    static CrossPromoManager& promoting(const std::string& games) {
        // The package is edited as a separate object and takes effect when it is handed back
        // through setRemoteConfig. The log-in and init follow, so that the manager reads the new
        // list.
        RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
        package.getOrCreate(CrossPromoManager::RC_KEY)
            .configLines.set("crossPromoGames", {.key = "crossPromoGames",
                                                 .dataType = RemoteConfigDataType::String,
                                                 .stringValue = games});
        RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
        CrossPromoManager::relogin();
        CrossPromoManager& manager = CrossPromoManager::Instance();
        manager.init();
        return manager;
    }
};

TEST_F(CrossPromoTest, TheRemoteListNamesThePromotedGamesSplitAtCommasOnly) {
    struct Case {
        std::string games;
        std::vector<std::string> available;
    };
    // A name that is not available is dropped, and a space after a comma stays part of the name,
    // so " harbor-light" matches nothing. Repeats and their order are kept.
    const Case cases[] = {
        {"", {}},
        {"harbor-light,castle-quest", {"harbor-light"}},
        {"bloom-haven, harbor-light", {"bloom-haven"}},
        {"harbor-light,bloom-haven,harbor-light", {"harbor-light", "bloom-haven", "harbor-light"}},
    };
    for (const Case& each : cases) {
        const CrossPromoManager& manager = promoting(each.games);
        EXPECT_EQ(manager.availableGames(), each.available) << each.games;
        EXPECT_EQ(manager.isFeatureEnabled(), !each.available.empty()) << each.games;
    }
}

TEST_F(CrossPromoTest, AGameListedTwiceIsDrawnTwiceAsOften) {
    const CrossPromoManager& manager = promoting("harbor-light,bloom-haven,harbor-light");
    std::map<std::string, int> draws;
    for (int i = 0; i < 3000; ++i) {
        ++draws[manager.getRandomPromoGame()->gameId];
    }
    // Two of the three entries are the same game, so 3000 draws give about 2000 to 1000. The
    // ratio's standard deviation is near 0.08, well within the tolerance of 0.3.
    EXPECT_NEAR(draws["harbor-light"] / static_cast<double>(draws["bloom-haven"]), 2.0, 0.3);
    EXPECT_EQ(promoting("").getRandomPromoGame(), std::nullopt);
}

TEST_F(CrossPromoTest, ThePopUpShowsOnceALogInFromLevelFiveAndTheTaskFromLevelFour) {
    CrossPromoManager& manager = promoting("bloom-haven");
    setPlayerLevel(3);
    EXPECT_FALSE(manager.canShowPromo());
    EXPECT_FALSE(manager.canShowPromoTask());
    setPlayerLevel(4);
    EXPECT_FALSE(manager.canShowPromo());
    EXPECT_TRUE(manager.canShowPromoTask());
    setPlayerLevel(5);
    EXPECT_TRUE(manager.canShowPromo());
    manager.setPromoShown();
    EXPECT_FALSE(manager.canShowPromo());
    // The mark set by setPromoShown lasts for one log-in, and promoting makes a new one.
    EXPECT_TRUE(promoting("bloom-haven").canShowPromo());
}

TEST_F(CrossPromoTest, TheTaskControllerOffersOneGameAndFinishesOnlyItsOwnTasks) {
    promoting("");
    // With no game to offer there is no controller at all, so callers must expect null.
    EXPECT_EQ(CrossPromoTaskControllerFactory().createExtraTaskController(), nullptr);

    promoting("bloom-haven");
    setPlayerLevel(4);
    const Ref<IExtraTaskController> controller =
        CrossPromoTaskControllerFactory().createExtraTaskController();
    ASSERT_TRUE(controller);
    // The tasks are settled when the pop-up opens, so this call comes before they are read.
    controller->onTaskPopUpOpened();
    const TaskList tasks = controller->activeMapTasks().value();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->taskId(), "bloom-haven");
    EXPECT_EQ(tasks[0]->title(), "Bloomhaven");
    EXPECT_EQ(tasks[0]->getTaskPopUpPriority(1), -10000);
    EXPECT_TRUE(tasks[0]->getPrizes().empty());

    // Not installed: its store link opens.
    EXPECT_TRUE(await(controller->finishTask(tasks[0])));
    EXPECT_EQ(Application::lastOpenedUrl(), "https://install.example/bloom-haven");

    // Below level four the same controller stays usable, but the next opening leaves it without
    // tasks.
    setPlayerLevel(3);
    controller->onTaskPopUpOpened();
    EXPECT_THAT(controller->activeMapTasks().value(), IsEmpty());
}

} // namespace

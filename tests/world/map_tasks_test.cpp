#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "support/loaded_game.h"
#include "world/content/content_file.h"
#include "world/content/episode_info.h"
#include "world/progress/player_worlds.h"
#include "world/task_manager.h"
#include "world_view/room/ser_world.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Tasks 1 and 2 in the room, then 3 in the salon once the player has level 2.
constexpr char THREE_TASKS[] = R"([
    {"ti": 1, "et": 1, "rc": {"type": 0, "amount": 100}},
    {"ti": 2, "et": 1, "d": [1], "rc": {"type": 0, "amount": 55}},
    {"ti": 3, "et": 2, "mel": 2, "rc": {"type": 0, "amount": 0}}])";

SerAllTasks decodeTasks(const std::string& list) {
    return ContentFile::decode<SerAllTasks>(
        "test/tasks.json", *JSONType::parse(R"({"tasks": {"t": )" + list + "}}").toObject());
}

class MapTasksTest : public LoadedGameTest {
protected:
    /// A line of its own, whose episodes are named "a", "b" and so on.
    void createLine(const std::vector<std::string>& taskLists) {
        std::vector<Ref<EpisodeInfo>> episodes;
        for (const std::string& tasks : taskLists) {
            packages_.push_back(
                makeRef<EpisodePackage>(std::string(1, static_cast<char>('a' + episodes.size()))));
            episodes.push_back(
                makeRef<EpisodeInfo>(*packages_.back(), decodeTasks(tasks), makeRef<SerWorld>()));
        }
        line = makeRef<WorldTaskController>(mainWorldTaskControllerConfig(),
                                            LocalApi::ManagersContext(),
                                            MergeTablesManager::Instance().getMainTableController(),
                                            makeRef<EpisodesTasksCollection>(episodes),
                                            ExtraTaskControllers(), MergeSceneType::Default);
        followPlayer();
    }

    void followPlayer() { line->onPlayerUpdated(&*Api::Instance().currentPlayer()->worlds); }

    void finish(const EpisodeTaskId& id, int serverId = CompletedTask::ServerId_Done) {
        line->finishTask(*line->getTaskById(id), serverId);
        followPlayer();
    }

    std::vector<std::string> offered() const {
        std::vector<std::string> tasks;
        for (const Ref<IMapTask>& task : line->activeMapTasks().value()) {
            tasks.push_back(task->taskId() + " " +
                            std::to_string(task->requiresCurrency()->amount));
        }
        return tasks;
    }

    Ref<WorldTaskController> line;

private:
    std::vector<Ref<EpisodePackage>> packages_;
};

} // namespace

TEST_F(MapTasksTest, TasksOpenInOrderAndTheLastTwoEpisodesCostMore) {
    createLine({THREE_TASKS, THREE_TASKS, THREE_TASKS});
    EXPECT_THAT(offered(), ElementsAre("a.t1 100"));
    finish({"a", 1});
    EXPECT_THAT(offered(), ElementsAre("a.t2 55"));
    finish({"a", 2});
    EXPECT_THAT(offered(), ElementsAre());
    setPlayerLevel(2);
    line->updateActiveTasks();
    EXPECT_THAT(offered(), ElementsAre("a.t3 0"));
    finish({"a", 3});

    line->updateActiveTasks();
    EXPECT_THAT(offered(), ElementsAre("b.t1 150"));
    for (const int task : {1, 2, 3}) {
        finish({"b", task});
    }
    EXPECT_THAT(offered(), ElementsAre("c.t1 200"));
}

TEST_F(MapTasksTest, ATaskIsPaidForOnceAndTheServerKeepsItsDecors) {
    createLine({THREE_TASKS, THREE_TASKS, THREE_TASKS});
    CoinsManager& coins = CoinsManager::Instance();
    coins.cheatAddCoins(99);
    EXPECT_EQ(line->readyToFinishMapTasks().value(), 0);
    coins.cheatAddCoins(201);
    EXPECT_EQ(line->readyToFinishMapTasks().value(), 1);

    finish({"a", 1}, 12);
    finish({"a", 1}, 13);
    EXPECT_EQ(line->getCurrentServerId({"a", 1}), 12);
    line->editDecor({"a", 1}, 11);
    ASSERT_TRUE(sync());
    followPlayer();
    EXPECT_EQ(coins.coinsQuantity(), 200);
    EXPECT_EQ(line->getCurrentServerId({"a", 1}), 11);
    EXPECT_TRUE(line->isDecorBought({"a", 1}, 12));
}

TEST_F(MapTasksTest, ALineWithNothingToPlayOffersNothing) {
    for (const auto& episodes : {std::vector<std::string>(), {"[]"}}) {
        createLine(episodes);
        EXPECT_THAT(offered(), ElementsAre());
    }
    EXPECT_TRUE(hasLogged("has no map tasks"));
}

TEST_F(MapTasksTest, AFaultyFileIsRefusedByItsNameAndItsTask) {
    const std::pair<const char*, const char*> faults[] = {
        {R"([{"ti": 4, "d": [5]}, {"ti": 5, "d": [4]}])", "task 4 depends on itself"},
        {R"([{"ti": 4, "d": [9]}])", "task 4 depends on task 9"},
        {R"([{"ti": 4, "pi": [{"m": "no-such-item:0", "a": 1}]}])", "task 4 gives"},
        {R"([{"ti": 4}, {"ti": 4}])", "task 4 is declared twice"},
    };
    for (const auto& [tasks, message] : faults) {
        EXPECT_THAT([tasks = tasks] { decodeTasks(tasks); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(HasSubstr("test/tasks.json"), HasSubstr(message))));
    }
}

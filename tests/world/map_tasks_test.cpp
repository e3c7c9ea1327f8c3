/*
 * Builds small episode lines from JSON written in the tests and plays them with a
 * WorldTaskController of their own, checking order, prices, payment, decors, reports and the
 * refusal of faulty content. Task lists are decoded as content files, wrapped into episodes and
 * handed to the controller together with a board. Progress lives in the player's worlds, so after
 * each change the line is shown that record again before its offers are read. The last test uses
 * the game's own line and a failing download host.
 */
#include "app/content/content_file.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/wallet/wallet_managers.h"
#include "game/download_manager.h"
#include "platform/device/bundles.h"
#include "platform/stand_ins/analytics_journal.h"
#include "support/loaded_game.h"
#include "world/content/episode_info.h"
#include "world/content/ser_world.h"
#include "world/content/shown_room.h"
#include "world/decor/task_decor_benefit_processor.h"
#include "world/lines/world_state_info.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"
#include "world/ui/missing_milestones_route.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Tasks 1 and 2 in the room, then 3 in the salon once the player has level 2.
constexpr char THREE_TASKS[] = R"([
    {"ti": 1, "et": 1, "rc": {"type": 0, "amount": 100}},
    {"ti": 2, "et": 1, "d": [1], "rc": {"type": 0, "amount": 55}},
    {"ti": 3, "et": 2, "mel": 2, "rc": {"type": 0, "amount": 0}}])";

// With a single task per episode, one finish is enough to move the line on to the next episode.
constexpr char ONE_TASK[] = R"([{"ti": 1, "et": 1, "rc": {"type": 0, "amount": 100}}])";

/// `more` adds fields to the episode's header.
SerAllTasks decodeTasks(const std::string& list, const std::string& more = "") {
    // `more` is pasted in right behind the task list, so it has to begin with a comma when it is
    // not empty. A faulty list throws from here, under the file name given.
    return ContentFile::decode<SerAllTasks>(
        "test/tasks.json", *JSONType::parse(R"({"tasks": {"t": )" + list + more + "}}").toObject());
}

class MapTasksTest : public LoadedGameTest {
protected:
    /// A line of its own, whose episodes are named "a", "b" and so on.
    void createLine(const std::vector<std::string>& taskLists) {
        // The id is taken from the number of episodes so far, before the new one is appended: the
        // first list becomes "a", the second "b". Single letters limit this to 26 lists.
        std::vector<Ref<EpisodeInfo>> episodes;
        for (const std::string& tasks : taskLists) {
            episodes.push_back(createEpisode(
                std::string(1, static_cast<char>('a' + episodes.size())), decodeTasks(tasks)));
        }
        createLine(std::move(episodes));
    }

    Ref<EpisodeInfo> createEpisode(std::string id, SerAllTasks tasks) {
        // The episode is built on a reference to its package, so the fixture keeps the package
        // alive. The vector holds Refs, so its growth leaves the packages where they are.
        packages_.push_back(makeRef<EpisodePackage>(std::move(id)));
        return makeRef<EpisodeInfo>(*packages_.back(), std::move(tasks), makeRef<SerWorld>());
    }

    void createLine(std::vector<Ref<EpisodeInfo>> episodes) {
        line = makeRef<WorldTaskController>(mainWorldTaskControllerConfig(),
                                            LocalApi::ManagersContext(), board,
                                            makeRef<EpisodesTasksCollection>(std::move(episodes)),
                                            ExtraTaskControllers(), MergeSceneType::Default);
        // A new line knows nothing of the player yet; this gives it the progress made so far,
        // which lets a test create a second line to imitate a log-in.
        followPlayer();
    }

    // Passes the player's worlds on by hand, as this line is created by the test itself. Call it
    // after anything that changes them, or the line goes on with old progress.
    void followPlayer() { line->onPlayerUpdated(&*Api::Instance().currentPlayer()->worlds); }

    void finish(const EpisodeTaskId& id, int serverId = CompletedTask::ServerId_Done) {
        line->finishTask(*line->getTaskById(id), serverId);
        followPlayer();
    }

    // Gives each offer as its id and price in the order offered, such as "a.t1 100".
    std::vector<std::string> offered() const {
        std::vector<std::string> tasks;
        for (const Ref<IMapTask>& task : line->activeMapTasks().value()) {
            tasks.push_back(task->taskId() + " " +
                            std::to_string(task->requiresCurrency()->amount));
        }
        return tasks;
    }

    /// How often the analytics heard of a new episode with that id.
    static int reportsOfNewEpisode(const std::string& episodeId) {
        int count = 0;
        for (const JSONObject& entry : AnalyticsJournal::read()) {
            const std::string text = entry.ToString();
            // Both texts have to occur in the same journal entry; the result then counts as 1,
            // otherwise as 0.
            count += text.find("featureUnlocked") != std::string::npos &&
                     text.find(R"("featureName":")" + episodeId + '"') != std::string::npos;
        }
        return count;
    }

    Ref<WorldTaskController> line;
    /// The board of the lines made next.
    Ref<IMergeTableController> board = MergeTablesManager::Instance().getMainTableController();

private:
    std::vector<Ref<EpisodePackage>> packages_;
};

/// A room on the screen that shows one object, and no state group.
class OneObjectRoom : public IShownRoom {
public:
    SerGroup* getStateGroup(const std::string&) const override { return nullptr; }
    SerObject* getIsoById(const std::string& id) const override {
        return id == object.id ? &object : nullptr;
    }

    // Mutable because the const lookup above has to return a pointer through which the object
    // could be changed.
    mutable SerObject object;
};

} // namespace

TEST_F(MapTasksTest, TasksOpenInOrderAndTheLastTwoEpisodesCostMore) {
    createLine({THREE_TASKS, THREE_TASKS, THREE_TASKS});
    EXPECT_THAT(offered(), ElementsAre("a.t1 100"));
    finish({"a", 1});
    EXPECT_THAT(offered(), ElementsAre("a.t2 55"));
    finish({"a", 2});
    // Task 3 is next but asks for level 2, so the line waits with nothing to offer.
    EXPECT_THAT(offered(), ElementsAre());
    setPlayerLevel(2);
    line->updateActiveTasks();
    EXPECT_THAT(offered(), ElementsAre("a.t3 0"));
    finish({"a", 3});

    line->updateActiveTasks();
    // Of three episodes the first keeps its declared 100, the second asks half as much again, 150,
    // and the last one double, 200.
    EXPECT_THAT(offered(), ElementsAre("b.t1 150"));
    for (const int task : {1, 2, 3}) {
        finish({"b", task});
    }
    EXPECT_THAT(offered(), ElementsAre("c.t1 200"));
}

// The map opens on a task's episode, where its script looks first, without the renderer.
TEST_F(MapTasksTest, TheMapOpensForATaskWhereItsScriptLooksFirst) {
    // A dialog, then the camera on the lamp.
    createLine({R"([{"ti": 1, "et": 1, "rc": {"type": 0, "amount": 100},
                     "a": [{"t": 8}, {"t": 15, "s1": "lamp"}]}])"});
    const Ref<SerTask> task = line->getTaskById({"a", 1});
    const std::optional<WorldRenderingParams> params = line->getSceneRenderingParams(task.get());
    ASSERT_TRUE(params);
    EXPECT_EQ(params->episodeInfo, line->getEpisodeById("a"));
    EXPECT_TRUE(params->startWithHiddenHero);
    EXPECT_TRUE(params->startWithHiddenPins);

    OneObjectRoom room;
    room.object = {.id = "sofa", .position = {40, 0, -20}};
    // The object the script looks for is not in this room, so no position is given rather than
    // that of the sofa.
    EXPECT_EQ(params->mapInitialPosition(room), std::nullopt);
    room.object.id = "lamp";
    EXPECT_EQ(params->mapInitialPosition(room), room.object.screenPosition().xy());
}

TEST_F(MapTasksTest, ATaskIsPaidForOnceAndTheServerKeepsItsDecors) {
    createLine({THREE_TASKS, THREE_TASKS, THREE_TASKS});
    CoinsManager& coins = CoinsManager::Instance();
    // One coin short of the price of 100. The next 201 bring the total to 300, of which the
    // payment leaves 200.
    coins.cheatAddCoins(99);
    EXPECT_EQ(line->readyToFinishMapTasks().value(), 0);
    coins.cheatAddCoins(201);
    EXPECT_EQ(line->readyToFinishMapTasks().value(), 1);

    finish({"a", 1}, 12);
    // Finishing the task a second time with another decor neither takes coins again nor replaces
    // decor 12.
    finish({"a", 1}, 13);
    EXPECT_EQ(line->getCurrentServerId({"a", 1}), 12);
    // Changing the decor costs nothing here, and decor 12 stays bought although 11 is now shown.
    line->editDecor({"a", 1}, 11);
    ASSERT_TRUE(sync());
    followPlayer();
    EXPECT_EQ(coins.coinsQuantity(), 200);
    EXPECT_EQ(line->getCurrentServerId({"a", 1}), 11);
    EXPECT_TRUE(line->isDecorBought({"a", 1}, 12));
}

TEST_F(MapTasksTest, ALineWithNothingToPlayOffersNothing) {
    // First a line without episodes, then one whose only episode has an empty task list.
    for (const auto& episodes : {std::vector<std::string>(), {"[]"}}) {
        createLine(episodes);
        EXPECT_THAT(offered(), ElementsAre());
    }
    EXPECT_TRUE(hasLogged("has no map tasks"));
}

TEST_F(MapTasksTest, ALineWithoutABoardLeavesItsPricesAsDeclared) {
    // Has to come before the line is created, because the controller receives the board in its
    // constructor.
    board = nullptr;
    createLine({ONE_TASK, ONE_TASK, ONE_TASK});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("tableController is null")));
    EXPECT_THAT(offered(), ElementsAre("a.t1 100"));
    finish({"a", 1});
    line->updateActiveTasks();
    // With a board, the second of three episodes would ask 150.
    EXPECT_THAT(offered(), ElementsAre("b.t1 100"));
}

TEST_F(MapTasksTest, OnlyAnEpisodeThatBecomesCurrentInPlayIsReportedAsNew) {
    createLine({ONE_TASK, ONE_TASK, ONE_TASK});
    finish({"a", 1});
    EXPECT_THAT(offered(), ElementsAre("b.t1 150"));
    EXPECT_EQ(reportsOfNewEpisode("b"), 1);

    // A log-in of the player who is at "b" by now.
    createLine({ONE_TASK, ONE_TASK, ONE_TASK});
    EXPECT_THAT(offered(), ElementsAre("b.t1 150"));
    // The new line finds "b" current from the start, and that must not count as reaching it: the
    // one report from before stays the only one.
    EXPECT_EQ(reportsOfNewEpisode("b"), 1);
    finish({"b", 1});
    EXPECT_EQ(reportsOfNewEpisode("c"), 1);
}

TEST_F(MapTasksTest, ARewardedDecorOfNoLineIsShownWithoutAnIcon) {
    const TransactionItems items = TaskDecorBenefitProcessor().getTransactionItems(
        TransactionBenefit::taskDecorBenefit({{.taskId = 1, .worldId = "no-such", .serverId = 2}}));
    // The decor's world does not exist, yet the reward must still appear as one item instead of
    // failing or vanishing.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->amount(), 1);
}

TEST_F(MapTasksTest, AFaultyFileIsRefusedByItsNameAndItsTask) {
    // In turn: two tasks that wait for each other, a dependency on an undeclared task, a gift of
    // an unknown item, and an id used twice.
    const std::pair<const char*, const char*> faults[] = {
        {R"([{"ti": 4, "d": [5]}, {"ti": 5, "d": [4]}])", "task 4 depends on itself"},
        {R"([{"ti": 4, "d": [9]}])", "task 4 depends on task 9"},
        {R"([{"ti": 4, "pi": [{"m": "no-such-item:0", "a": 1}]}])", "task 4 gives"},
        {R"([{"ti": 4}, {"ti": 4}])", "task 4 is declared twice"},
    };
    for (const auto& [tasks, message] : faults) {
        // The decoding is wrapped in a lambda so that the matcher runs it and catches the
        // exception. The message must name both the file and the fault.
        EXPECT_THAT([tasks = tasks] { decodeTasks(tasks); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(HasSubstr("test/tasks.json"), HasSubstr(message))));
    }
}

TEST_F(MapTasksTest, TheSideStoryHandsOutOnceWhatWasEarnedAndNotGiven) {
    constexpr char EPISODE[] = "episode-ravavizo-vido-1";
    constexpr char AVATAR[] = "ravavizo-vido-episode-1";
    createLine({createEpisode(
        EPISODE, decodeTasks(R"([
        {"ti": 4, "et": 1, "mb": {"energy": 50}, "rc": {"type": 0, "amount": 0}},
        {"ti": 11, "et": 1, "mb": {"energy": 60, "crystals": 8}, "rc": {"type": 0, "amount": 0}},
        {"ti": 19, "et": 1, "rc": {"type": 0, "amount": 0}}])",
                             R"(, "erb": {"avatars": ["ravavizo-vido-episode-1"]})"))});
    // Claims what is due and describes each benefit by its first avatar or, without one, by its
    // crystals. The line is then brought up to date, so a second call shows whether anything is
    // handed out twice.
    const auto claimed = [this] {
        std::vector<std::string> benefits;
        for (const TransactionBenefit& benefit :
             RavavizoVidoMissingMilestonesRoute::claimMissingRewards(*line)) {
            benefits.push_back(benefit.avatars.empty() ? std::to_string(benefit.crystals)
                                                       : benefit.avatars.front());
        }
        followPlayer();
        return benefits;
    };
    const int crystals = CrystalsManager::Instance().crystals().value();
    EXPECT_THAT(claimed(), ElementsAre());

    // Records the tasks as done without paying their milestones, which leaves them earned but not
    // given.
    line->setCompletedTask(EPISODE, {{.taskId = 4, .serverId = CompletedTask::ServerId_Done},
                                     {.taskId = 11, .serverId = CompletedTask::ServerId_Done}});
    // The milestones are the episode's own, which the server checks.
    EXPECT_THAT(claimed(), ElementsAre("0", "8"));
    EXPECT_THAT(claimed(), ElementsAre());
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals + 8);

    // Task 19 has no milestone of its own. As the last of the three it completes the episode,
    // whose avatar now falls due.
    line->setCompletedTask(EPISODE, {{.taskId = 19, .serverId = CompletedTask::ServerId_Done}});
    EXPECT_THAT(claimed(), ElementsAre(AVATAR));
    EXPECT_THAT(claimed(), ElementsAre());
    EXPECT_THAT(Api::Instance().currentPlayer()->coreData.unlockedAvatars, ElementsAre(AVATAR));
    ASSERT_TRUE(sync());
    // Repeated after the sync, so that the server's answer neither drops the avatar nor adds it
    // twice.
    EXPECT_THAT(Api::Instance().currentPlayer()->coreData.unlockedAvatars, ElementsAre(AVATAR));
}

// The whole game, for a map that cannot show the episode of its task.
using MapTaskDownloadTest = LoadedGameTest;

TEST_F(MapTaskDownloadTest, ATaskWhoseEpisodeCannotBeHadEndsUndoneAndUnpaid) {
    TaskManager& hub = TaskManager::Instance();
    WorldTaskController& line = *hub.mainTasks();
    for (const EpisodeTasksGroup& group : line.getAllEpisodes().front()->tasksGroups()) {
        for (const Ref<SerTask>& task : group.tasks) {
            // Approves every task of the first episode directly, without playing its scenes, so
            // that the line moves on to "episode-2".
            ApiPendingActions::Instance().addAction(
                makeRef<ApproveTaskAction>(task->fullTaskId, CompletedTask::ServerId_Done, false));
        }
    }
    ASSERT_TRUE(sync());
    CoinsManager::Instance().cheatAddCoins(500);
    const Ref<IMapTask> task = line.activeMapTasks().value().at(0);
    ASSERT_EQ(task->taskId(), "episode-2.t1");

    Bundles::setHosting(Bundles::Hosting::Failing);
    await(hub.finishTask(hub.mainTasks(), task, false));
    // Makes sure the download was really tried and failed; without that, the checks below would
    // prove nothing.
    ASSERT_TRUE(DownloadManager::Instance().isEpisodeDependenciesDownloadFailed("episode-2"));
    // Sends whatever the attempt may have queued, so an approval or a payment made by mistake
    // would show up below.
    ASSERT_TRUE(sync());
    EXPECT_EQ(line.activeMapTasks().value().at(0), task);
    EXPECT_FALSE(line.isMapTaskDone({"episode-2", 1}));
    EXPECT_EQ(CoinsManager::Instance().coinsQuantity(), 500);
    EXPECT_FALSE(hasLogged("Task done="));
}

/*
 * Plays the board's task chains against the local player record: which chains are offered at a
 * level, how a chain moves on when its task is finished, and what survives a log-in. Tests either
 * finish tasks through the controller or edit the record and save it, then sync and log in again
 * to see what the server kept. Skip prices, the raised task of a rich day and the daily timer task
 * are checked in the same way.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "core/text/time_utils.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/lists.h"
#include "support/loaded_game.h"
#include "task_catalog/tasks_list.h"
#include "world/board_tasks/board_tasks_controller_base.h"
#include "world/board_tasks/board_tasks_skip_manager.h"
#include "world/board_tasks/player_board_tasks.h"
#include "world/daily/daily_timer_tasks_controller.h"
#include "world/progress/status_actions.h"
#include "world/task_manager.h"

namespace {

class BoardTasksTest : public LoadedGameTest {
protected:
    static WorldTaskController& line() { return *TaskManager::Instance().mainTasks(); }
    static const TasksPackage& package() { return TasksList::getPackage(); }
    // Hands out a reference into the player's own record, so edits take effect in place; the tests
    // save it afterwards to make the change known.
    static PlayerBoardTasks& record() {
        return getOrCreateBoardTasks(*LocalApi::Instance().currentPlayer(), TasksList::TASKS_ID);
    }

    static std::vector<Ref<LevelTask>> offered(TaskType type = TaskType::MainTask) {
        std::vector<Ref<LevelTask>> tasks;
        for (const Ref<IBoardTask>& task : line().activeLevelTasks().value()) {
            if (task->getTaskType() == type) {
                tasks.push_back(task.as<LevelTask>());
            }
        }
        return tasks;
    }

    // Looks at the first required item only, then the prize, as in "spa-item:2 for 70".
    static std::string describe(const LevelTask& task) {
        return task.mergeItems().front().mergeItemSerializationId + " for " +
               std::to_string(task.prizeCurrency()->amount);
    }

    bool finish(const Ref<LevelTask>& task) { return await(line().finishTask(task)); }

    // Marks the normal chains as completed without playing them, at the level where the test of
    // all levels ends, so that repeating chains have the board to themselves.
    static void finishEveryNormalChain() {
        setPlayerLevel(44);
        for (const auto& [id, chain] : package().chains) {
            if (chain.chainType == ChainType::Normal) {
                record().completedChains.push_back(id);
            }
        }
        BoardTasksControllerBase::saveOnBackend(record(), false);
    }
};

} // namespace

TEST_F(BoardTasksTest, AChainAdvancesOncePerTaskAndKeepsItsPlaceOnTheServer) {
    ASSERT_EQ(line().activeLevelTasks().value().size(), 1u);
    const Ref<LevelTask> first = offered().front();
    EXPECT_EQ(describe(*first), "makeup-item:2 for 20");
    EXPECT_EQ(line().requiredForTasks().value().size(), 1u);

    EXPECT_TRUE(finish(first));
    // The same task handed in again is refused, which keeps the count below at 1 and the chain at
    // its second task.
    EXPECT_FALSE(finish(first));
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_EQ(describe(*offered().front()), "spa-item:2 for 70");
    EXPECT_EQ(line().completedBoardTasks(), 1);
}

TEST_F(BoardTasksTest, ChainsOpenByLevelAndByPredecessor) {
    std::set<int> finished;
    const auto isFinished = [&](int chainId) { return finished.contains(chainId); };
    const auto isOpen = [&](const TasksChain& chain, int level) {
        return chain.minExperienceLevel <= level &&
               std::all_of(chain.requiresChains.begin(), chain.requiresChains.end(), isFinished);
    };
    for (int level = 1; level <= 44; ++level) {
        setPlayerLevel(level);
        // Finishing a chain can open its successors at the same level, so the offers are read
        // again until none is left.
        for (auto tasks = offered(); !tasks.empty(); tasks = offered()) {
            const TasksChain& chain = package().chains.at(tasks.front()->chainId);
            ASSERT_TRUE(isOpen(chain, level));
            // The insertion fails if a chain is offered again after it was finished.
            ASSERT_TRUE(finished.insert(chain.chainId).second);
            // Completes the whole chain at once by setting its count to the number of its tasks.
            record().getChainState(chain.chainId).completedTasks = Lists::count(chain.tasks);
            BoardTasksControllerBase::saveOnBackend(record(), false);
        }
        for (const auto& [id, chain] : package().chains) {
            // Checked both ways: a normal chain that is open must have been offered and finished,
            // and one that is not open, or not normal, must not have been.
            EXPECT_EQ(isFinished(id), chain.chainType == ChainType::Normal && isOpen(chain, level))
                << "chain " << id << " at level " << level;
        }
    }
}

TEST_F(BoardTasksTest, ALogInOffersNoRepeatingChainWhenNoPlaceIsFree) {
    setPlayerLevel(44);
    // Four normal tasks on offer take up the places a repeating chain could have had.
    while (offered().size() < 4) {
        finish(offered().front());
    }
    // Forget the offers made on the way here, which would rightly stay.
    std::erase_if(record().chainStates, [](const PlayerChainState& state) {
        return package().chains.at(state.chainId).chainType == ChainType::Unlimited;
    });
    ApiPendingActions::Instance().addAction(makeRef<BoardTasksSavePendingAction>(record(), true));
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_TRUE(offered(TaskType::MainTaskUnlimited).empty());
}

TEST_F(BoardTasksTest, ARepeatingChainStartsAgainEvenIfAnotherSaveReplacesThatNews) {
    finishEveryNormalChain();
    const TasksChain& chain =
        package().chains.at(offered(TaskType::MainTaskUnlimited).front()->chainId);
    for (const Ref<LevelTask>& task : chain.tasks) {
        // Only the last task is preceded by a sync. The queue is then empty when the chain starts
        // again, and the save after the loop meets that news while it is still unsent.
        ASSERT_TRUE(task != chain.tasks.back() || sync());
        ASSERT_TRUE(finish(task)) << task->taskId();
    }
    BoardTasksControllerBase::saveOnBackend(record(), false);
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_TRUE(Lists::contains(offered(TaskType::MainTaskUnlimited), chain.tasks.front()));
    EXPECT_EQ(offered(TaskType::MainTaskUnlimited).size(), 3u);
}

TEST_F(BoardTasksTest, ARichDayRaisesTheNextTaskByOneLevelHoweverOftenThePlayerLogsIn) {
    AnalyticsManager::Instance().userInfo()->coinsToday = 1500;
    finish(offered().front());
    for (int logIns = 0; logIns < 3; ++logIns) {
        // On an ordinary day the second task asks for spa-item:2. The raise must give level 3 with
        // the same prize, and further log-ins must not push it to 4.
        EXPECT_EQ(describe(*offered().front()), "spa-item:3 for 70");
        ASSERT_TRUE(sync());
        logInAgain();
    }
}

TEST_F(BoardTasksTest, SkipsGrowDearerUpToALimitAndStartAfreshEachDay) {
    BoardTasksSkipManager& skips = BoardTasksSkipManager::Instance();
    EXPECT_TRUE(skips.activeSkipTasks().value().empty());
    CrystalsManager::Instance().cheatAddCrystals(1000);
    // Each skip adds 5 until the price stops at 50, so the tenth costs the same as the ninth.
    // Together they take 320 of the 1000 crystals.
    for (const int price : {10, 15, 20, 25, 30, 35, 40, 45, 50, 50}) {
        const int before = CrystalsManager::Instance().crystals().value();
        ASSERT_TRUE(await(skips.skipTask(offered().front(), BoardTaskSkipType::Crystals)));
        EXPECT_EQ(before - CrystalsManager::Instance().crystals().value(), price);
    }
    ASSERT_TRUE(sync());
    EXPECT_EQ(skips.getSkipCrystalsPrice(), 50);
    // A full day crosses midnight whatever the hour at which the test runs.
    skipTime(TimeUtilsMS::hours(24));
    skips.tryResetSkipStatus();
    EXPECT_EQ(skips.getSkipCrystalsPrice(), 10);
}

TEST_F(BoardTasksTest, ATimerTaskOutlivesInvalidTimeAndIsNotReadWithoutItsKind) {
    const DailyTimerTaskStatus running{
        .savedDailyTimerTask = makeRef<DailyTimerTask>(
            DailyTimerTasksController::DAILY_TIMER_TASK_ID,
            TimerTask{DailyTimerTasksType::MergeItem, 300, TimeUtilsMS::hours(6)},
            std::vector<MergeItemQuantity>()),
        .savedTimeForDailyTimerTask = BackendTime::Now()};
    ApiPendingActions::Instance().addAction(makeRef<UpdateDailyTimerTaskAction>(running));
    ASSERT_TRUE(sync());
    // Created after the sync, so it finds the running timer in the player's record.
    const auto controller = makeRef<DailyTimerTasksController>();
    EXPECT_TRUE(controller->getTimerTaskEndTime().isTimeSet());

    const JSONObject json = running.toJSON();
    json.get<JSONObject>("savedDailyTimerTask").set("timerTask", JSONType());
    DailyTimerTaskStatus read;
    read.fromJSON(json);
    // Without its kind the timer task is dropped as a whole; a half-read one must not come back.
    EXPECT_FALSE(read.savedDailyTimerTask);

    BackendTimeManager::Instance().markTimeAsInvalid();
    // Six hours have not passed, and a clock that cannot be trusted must not make the task look
    // finished.
    EXPECT_FALSE(controller->isFinishedTaskForToday());
}

/*
 * Takes the weekend tournament through its life on a clock that the tests move: joining, the
 * opponents' climb, ranking, the reward and the daily counters. Most tests begin with
 * startOnFriday and then skip time or add points. The manager's record and the matched opponents
 * are separate state, and the opponents must be loaded before there is a leaderboard, a place or a
 * reward. Where the server has a say, a test syncs and looks at the balance again.
 */
#include "tournament/weekend_tournament_manager.h"

#include "app/icons/global_icon_storage.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "backend/player/player_short.h"
#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/lists.h"
#include "support/loaded_game.h"
#include "tournament/tournament_match_making.h"
#include "tournament/tournament_task.h"
#include "tournament/tournament_task_controller.h"
#include "tournament/weekend_tournament_rewards.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace TimeUtilsMS;

/// The test clock starts on Monday 2 March 2026 at 10:00 UTC, the device's zone.
constexpr int64_t TO_FRIDAY_EIGHT = days(4) - hours(2);

// Holds short ways to the singletons that the tests share. They are functions rather than stored
// references, so each use asks for the present instance and record.
class WeekendTournamentTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(3);
        ASSERT_TRUE(sync());
    }

    static WeekendTournamentManager& manager() { return WeekendTournamentManager::Instance(); }
    static TournamentMatchMakingManager& matchMaking() {
        return TournamentMatchMakingManager::Instance();
    }
    static const WeekendTournament& record() {
        return WeekendTournamentManager::currentTournament();
    }

    /// Logs in on Friday morning and starts the tournament once its opponents are in.
    void startOnFriday() {
        // Monday 10:00 plus four days less two hours is Friday 6 March at 08:00, an hour into the
        // tournament's window.
        Clock::advance(TO_FRIDAY_EIGHT);
        logInAgain();
        await(matchMaking().loadMatchMakings());
        // A failed assertion leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(manager().startNewTournamentIfCan());
    }

    std::vector<std::string> opponentIds() const {
        // Gives an empty list while the match is not loaded, so a test should check the size
        // before it compares lists.
        return matchMaking().getPlayersIds(record().id).value_or(std::vector<std::string>{});
    }
};

} // namespace

TEST(WeekendTournamentRecordTest, TheRecordReadsBackAsItWasWritten) {
    WeekendTournament tournament;
    tournament.fromJSON(JSONObject(R"({"taskId": 3, "playerEasings": [2, 2, 1, 4],
                                       "completedTasks": 7})"));
    // A key that is absent reads as no task, and no task is written as an absent key rather than
    // as null.
    EXPECT_FALSE(tournament.savedTournamentTask);
    EXPECT_FALSE(tournament.toJSON().hasKey("savedTournamentTask"));
    // The numbers are the saved form of the curves: 1 is Linear, 2 is EaseIn and 4 is EaseInOut,
    // so renumbering them would change the meaning of old records.
    EXPECT_EQ(tournament.playerEasings,
              (std::vector{TournamentPlayerEase::EaseIn, TournamentPlayerEase::EaseIn,
                           TournamentPlayerEase::Linear, TournamentPlayerEase::EaseInOut}));

    TournamentTask task;
    task.fromJSON(JSONObject(R"({"taskId": 12})"));
    EXPECT_EQ(task.taskId(), "tournament.task.12");
    EXPECT_EQ(task.toJSON(), JSONObject(R"({"taskId": 12})"));
    // Now the same record is written with a task in it, to prove that the nested object and the
    // count of 7 both survive the round trip.
    tournament.savedTournamentTask = makeRef<TournamentTask>(task);
    WeekendTournament back;
    back.fromJSON(tournament.toJSON());
    ASSERT_TRUE(back.savedTournamentTask);
    EXPECT_EQ(back.savedTournamentTask->tournamentTaskId(), 12);
    EXPECT_EQ(back.completedTasks, 7);
}

TEST(WeekendTournamentRewardsTest, EachPlacePaysItsRow) {
    using namespace WeekendTournamentRewards;
    const struct {
        int place;
        int crystals;
        int energy;
        std::size_t items;
        const char* chest;
    } cases[] = {
        {1, 70, 300, 2, LEVEL_4}, {2, 30, 200, 2, LEVEL_3}, {3, 10, 100, 2, LEVEL_2},
        {10, 0, 75, 2, LEVEL_1},  {11, 0, 50, 2, LEVEL_0},  {16, 0, 30, 0, DEFAULT},
        {25, 0, 30, 0, DEFAULT},
    };
    for (const auto& row : cases) {
        const auto gift = getGiftByPlace(row.place);
        // Must be an assertion that ends the test, as the gift is dereferenced right below.
        ASSERT_TRUE(gift) << row.place;
        EXPECT_EQ(gift->crystals, row.crystals) << row.place;
        EXPECT_EQ(gift->energy, row.energy) << row.place;
        EXPECT_EQ(gift->mergeItems.size(), row.items) << row.place;
        EXPECT_EQ(getChestSpriteByPlace(row.place), row.chest) << row.place;
    }
    EXPECT_EQ(getGiftByPlace(1)->mergeItems[0].mergeItemSerializationId, "booster-split-item:2");
    EXPECT_EQ(getGiftByPlace(1)->mergeItems[0].amount, 5);
    EXPECT_EQ(getGiftByPlace(11)->mergeItems[1].mergeItemSerializationId,
              "booster-supercharger-item:1");
    // Place 0 is what getPlace gives when there are no opponents, so it must lead to no gift, no
    // id and no chest.
    EXPECT_FALSE(getGiftByPlace(0));
    EXPECT_FALSE(getGiftIdByPlace(0));
    EXPECT_FALSE(getChestSpriteByPlace(0));
}

TEST_F(WeekendTournamentTest, NoTournamentStartsOnAWednesday) {
    // Monday plus two days.
    Clock::advance(days(2));
    logInAgain();
    EXPECT_FALSE(manager().isTimeForTournament());
    EXPECT_FALSE(manager().startNewTournamentIfCan());
    EXPECT_TRUE(record().id.isEmpty());
}

TEST_F(WeekendTournamentTest, AFridayTournamentKeepsItsOpponentsAcrossLogIns) {
    startOnFriday();
    EXPECT_TRUE(manager().isTournamentActive());
    EXPECT_EQ(record().startTime, BackendTime::createFromDeviceTime({2026, 3, 6, 7, 0}))
        << "the window's opening, not the moment of joining";
    EXPECT_EQ(manager().tournamentEndTime(), BackendTime::createFromDeviceTime({2026, 3, 9, 0, 0}));
    const std::vector<std::string> opponents = opponentIds();
    // The 24 opponents and the player make up the 25 entries of the leaderboard below.
    ASSERT_EQ(opponents.size(), 24U);
    const auto players = manager().getTournamentPlayers();
    ASSERT_TRUE(players);
    EXPECT_EQ(players->size(), 25U);
    EXPECT_EQ(manager().getPlace() > 0, true);

    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_FALSE(manager().isTournamentActive()) << "until the opponents are loaded again";
    await(matchMaking().loadMatchMakings());
    EXPECT_TRUE(manager().isTournamentActive());
    // Compares the order as well as the ids: an opponent's slot in this list goes into the
    // reckoning of its points.
    EXPECT_EQ(opponentIds(), opponents);
    // Logging in again must find the saved match and not add a second.
    EXPECT_EQ(Api::Instance().currentPlayer()->ongoingEvents.tournamentMatches->size(), 1U);
}

TEST_F(WeekendTournamentTest, EveryOpponentWearsAPortraitOfItsOwn) {
    startOnFriday();
    const auto players = manager().getTournamentPlayers();
    ASSERT_TRUE(players);
    const int portraits = Lists::count(GlobalIconStorage::Instance().avatars);
    // Starting with the player's own portrait makes an opponent who wears the same one fail as
    // well.
    std::set<int> worn{Api::Instance().currentPlayer()->profile.avatar};
    for (const TournamentPlayer& entry : *players) {
        if (!entry.isMainPlayer()) {
            const int avatar = entry.player->profile.avatar;
            EXPECT_TRUE(worn.insert(avatar).second) << "portrait " << avatar << " twice";
            // Portraits are counted from 0, so the number of pictures is itself out of range.
            EXPECT_LT(avatar, portraits) << "portrait " << avatar << " has no picture";
        }
    }
}

TEST_F(WeekendTournamentTest, OpponentsClimbTheirCurvesEveryThreeHoursToTheirTargets) {
    startOnFriday();
    const auto pointsOf = [&] {
        std::vector<int> points;
        const auto ids = opponentIds();
        for (int slot = 1; slot <= static_cast<int>(ids.size()); ++slot) {
            // Slots count from 1 and the ids from 0, so slot 1 belongs to ids[0]. The player is
            // dereferenced, which needs a loaded match.
            points.push_back(
                manager().getCompletedTasks(slot, *matchMaking().getMatchedPlayer(ids[slot - 1])));
        }
        return points;
    };
    // Friday 08:00, an hour after the window opened.
    EXPECT_FLOAT_EQ(manager().tournamentPassedFill(), 0.05F);
    const std::vector<int> start = pointsOf();
    EXPECT_EQ(start[0], 0) << "an easing-in leader barely moves at first";

    skipTime(hours(1));
    // Called for its effect, not its result: asking for the players is what moves the opponents on
    // when a move is due.
    manager().getTournamentPlayers();
    EXPECT_EQ(pointsOf(), start) << "only after three hours since the last move";

    // It is now 10:01, only two hours after joining but just over three after the window opened at
    // 07:00, so the first move is due.
    skipTime(hours(1) + minutes(1));
    manager().getTournamentPlayers();
    const std::vector<int> later = pointsOf();
    EXPECT_GT(manager().tournamentPassedFill(), 0.05F);
    for (std::size_t slot = 0; slot < later.size(); ++slot) {
        // Equality is allowed, because a slow curve may not gain a whole point in one step.
        EXPECT_GE(later[slot], start[slot]) << slot;
    }

    // Monday 10:01 lies past the end at midnight. The points are read without asking for the
    // players first, so the final targets must not depend on that call.
    skipTime(days(3));
    const std::vector<int> final = pointsOf();
    EXPECT_FLOAT_EQ(manager().tournamentPassedFill(), 1.0F);
    EXPECT_THAT(final[0], testing::AllOf(testing::Ge(59), testing::Le(73)))
        << "65 points, moved by the tournament's factor";
    EXPECT_THAT(final[23], testing::AllOf(testing::Ge(5), testing::Le(7)));
}

TEST_F(WeekendTournamentTest, APlayerAsGoodAsAnOpponentIsPlacedAbove) {
    startOnFriday();
    skipTime(days(3));
    const auto players = manager().getTournamentPlayers();
    ASSERT_TRUE(players);
    const int tied = (*players)[4].completedTasks;
    // The player has no points yet, so adding the other's number makes an exact tie.
    manager().completeTournamentTask(tied);
    const auto ranked = manager().getTournamentPlayers();
    const TournamentPlayer* me = TournamentPlayerExtensions::getMainPlayer(ranked);
    ASSERT_TRUE(me);
    for (const TournamentPlayer& other : *ranked) {
        if (other.completedTasks == tied && !other.isMainPlayer()) {
            // A tie is not a shared place: the opponent's number must be strictly greater, which
            // means further down.
            EXPECT_GT(other.place, me->place);
        }
    }
}

TEST_F(WeekendTournamentTest, TheRewardIsPaidOnceAndOnlyForAPlayedTournament) {
    startOnFriday();
    manager().giveRewardToPlayer();
    EXPECT_FALSE(manager().getCurrentPlayerGift()) << "no points, no reward";

    // 100 points beat the leading opponent, whose final score is held to 73 at most in the test of
    // the curves. The place, and with it the 70 crystals, is therefore certain.
    manager().completeTournamentTask(100);
    skipTime(days(3));
    ASSERT_EQ(manager().getPlace(), 1);
    // Read before the payment, so that all later checks measure from the same balance.
    const int crystals = CrystalsManager::Instance().quantity().value();
    manager().giveRewardToPlayer();
    manager().finishTournament();
    EXPECT_EQ(CrystalsManager::Instance().quantity().value(), crystals + 70);
    ASSERT_TRUE(sync());
    EXPECT_EQ(CrystalsManager::Instance().quantity().value(), crystals + 70) << "the server agrees";
    EXPECT_TRUE(record().isFinished);
    EXPECT_FALSE(manager().isMatchLoaded());

    // Queues the same reward by hand, past the manager, so that only the server is left to refuse
    // it. The balance must be unchanged after the sync, and exactly one error must tell of the
    // refusal.
    ApiPendingActions::Instance().addAction(makeRef<WeekendTournamentRewardAction>(
        *WeekendTournamentRewards::getGiftByPlace(1), record().id));
    ASSERT_TRUE(sync());
    EXPECT_EQ(CrystalsManager::Instance().quantity().value(), crystals + 70)
        << "the server pays a tournament once";
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("no tournament reward")));
}

TEST_F(WeekendTournamentTest, AMatchOfTheWrongSizeStaysQueuedAndIsNotSaved) {
    Clock::advance(TO_FRIDAY_EIGHT);
    logInAgain();
    const Guid id = Guid::random();
    // Asks for a match of 60, where the weekend's own has 24 opponents.
    matchMaking().requestNewMatchMaking(id, 60);
    await(matchMaking().loadMatchMakings());
    EXPECT_FALSE(matchMaking().isMatchLoaded(id));
    // Exactly one entry: the request is neither dropped nor queued twice after the failed load.
    EXPECT_EQ(std::ranges::count(matchMaking().requestedMatchMakings(), id.toString(),
                                 &TournamentMatchMakingManager::RequestConfig::tournamentId),
              1);
    EXPECT_EQ(Api::Instance().currentPlayer()->ongoingEvents.tournamentMatches->size(), 1U)
        << "only the weekend's own match";
}

TEST(TournamentTaskControllerLevelTest, PointsMakeTheTasksHarderFromFiveAndFifteen) {
    // Tries both sides of each limit: 4 and 5, then 14 and 15.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {14, 1}, {15, 2}, {40, 2}};
    for (const auto& [points, level] : cases) {
        EXPECT_EQ(TournamentTaskController::getTasksLevel(points), level) << points;
    }
}

TEST_F(WeekendTournamentTest, TheTaskCountersStartAgainOnANewDeviceDay) {
    startOnFriday();
    for (int refresh = 0; refresh < 4; ++refresh) {
        manager().setTaskRefreshed();
    }
    manager().setVideoItemReceived();
    // Within the same day the call must leave both counters alone. After a day has been skipped,
    // the same call sets them to 0.
    manager().refreshTodayTaskActionsIfCan();
    EXPECT_EQ(record().taskRefreshed, 4) << "the same day";
    EXPECT_EQ(record().taskReceivedVideoItems, 1);
    skipTime(days(1));
    manager().refreshTodayTaskActionsIfCan();
    EXPECT_EQ(record().taskRefreshed, 0);
    EXPECT_EQ(record().taskReceivedVideoItems, 0);
}

TEST_F(WeekendTournamentTest, AFinishedTaskIsAPointAndTheNextTaskFollows) {
    startOnFriday();
    const auto controller =
        TaskControllerExtensions::getExtraTaskController<TournamentTaskController>(
            *TaskManager::Instance().mainTasks());
    ASSERT_TRUE(controller);
    // The controller gets frames to run in before its board tasks are read, here and again after
    // the tournament is finished.
    runFrames(2);
    ASSERT_EQ(controller->activeBoardTasks().value().size(), 1U);
    // Held by a reference of its own, as finishing the task puts another in its place.
    const Ref<TournamentTask> first = controller->currentTask();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mergeItems().size(), 1U);
    EXPECT_TRUE(await(controller->finishTask(first)));
    EXPECT_EQ(record().completedTasks, 1);
    ASSERT_TRUE(controller->currentTask());
    EXPECT_EQ(controller->currentTask()->taskId(), "tournament.task.1");
    manager().finishTournament();
    runFrames(2);
    EXPECT_TRUE(controller->activeBoardTasks().value().empty()) << "no task once it is over";
}

TEST_F(WeekendTournamentTest, WithoutItsOpponentsThereIsNoLeaderboardNoPlaceAndNoReward) {
    startOnFriday();
    // The points come first, so that the missing gift below is due to the missing opponents and
    // not to an empty score.
    manager().completeTournamentTask(5);
    matchMaking().unloadMatchMaking(record().id);
    EXPECT_FALSE(manager().getTournamentPlayers());
    EXPECT_EQ(manager().getPlace(), 0);
    EXPECT_FALSE(manager().getCurrentPlayerGift());
    const int crystals = CrystalsManager::Instance().quantity().value();
    manager().giveRewardToPlayer();
    // The balance is read after a sync, so a reward paid by the server would show as well.
    ASSERT_TRUE(sync());
    EXPECT_EQ(CrystalsManager::Instance().quantity().value(), crystals);
    // It is still Friday within the window, so the unloaded match alone makes the tournament
    // inactive.
    EXPECT_FALSE(manager().isTournamentActive());
}

/*
 * Checks how battle pass records are read and written as JSON, and how status updates behave in
 * the queue of pending actions. The first tests need no game: they parse partial objects and
 * compare a full status with its own output. The last one queues statuses for two seasons, syncs,
 * logs in again and looks at what the player's record kept.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/json/json.h"
#include "season/player_battle_pass.h"
#include "support/loaded_game.h"

namespace {

// Looks the player up on each call and keeps no reference, so it can be used on both sides of a
// new log-in.
PlayerBattlePass& record() {
    return *Api::Instance().currentPlayer()->ongoingEvents.battlePassEvent;
}

// The fixed start time leaves the season id and the merge count as the sole differences between
// statuses built here.
BattlePassStatus statusOf(std::string eventId, int startMerges = 0) {
    BattlePassStatus status;
    status.eventId = std::move(eventId);
    status.isActive = true;
    status.startTime = BackendTime::createFromBackendTime(1'656'633'600'000);
    status.startMergesAmount = startMerges;
    return status;
}

} // namespace

TEST(BattlePassRecordsTest, AMissingPartHasNoStatusAndAnEmptyPartAFreshOne) {
    PlayerBattlePass none;
    EXPECT_FALSE(none.activeBattlePass);

    // An empty object is not the same as no object: it yields a status that is present, with an
    // empty id and not active.
    const auto empty = JSONObject::read<PlayerBattlePass>(JSONObject("{}"));
    ASSERT_TRUE(empty.activeBattlePass);
    EXPECT_TRUE(empty.activeBattlePass->eventId.empty());
    EXPECT_FALSE(empty.activeBattlePass->isActive);
    EXPECT_TRUE(empty.finishedEvents.empty());

    // A record without the list keys still reads, and its lists come out empty.
    const auto old = JSONObject::read<BattlePassStatus>(
        JSONObject(R"({"eventId": "s", "isActive": true, "startTime": 5})"));
    EXPECT_TRUE(old.prizesGot.empty() && old.prizesGotGold.empty() && old.milestones.empty());
    EXPECT_EQ(old.startTime.asBackendTime(), 5);
}

TEST(BattlePassRecordsTest, AStatusWritesEveryKeyInOrderAndReadsBackWhole) {
    BattlePassStatus status = statusOf("s", 42);
    // The odd milliseconds, 123 and 456, would be lost if either time were written in whole
    // seconds.
    status.startTime = BackendTime::createFromBackendTime(1'656'633'600'123);
    status.dailyPrizeTakenTime = BackendTime::createFromBackendTime(1'656'720'000'456);
    status.isRoyalPassBought = true;
    status.isFirstTimeOpened = true;
    status.prizesGot = {0, 3};
    status.prizesGotGold = {0};
    status.grandPrizeTaken = 2;
    status.milestones = {{.milestoneStage = 15, .selectedVariant = 2, .claimed = true}};

    const JSONObject json = status.toJSON();
    // The current stage and the progress bar were never set above, yet their keys are written as
    // well.
    EXPECT_EQ(json.Keys(),
              (std::vector<std::string>{
                  "eventId", "isActive", "startTime", "currentStage", "isRoyalPassBought",
                  "isFirstTimeOpened", "activePointProgressBar", "prizesGot", "prizesGotGold",
                  "startMergesAmount", "grandPrizeTaken", "dailyPrizeTakenTime", "milestones"}));
    EXPECT_EQ(JSONObject::read<BattlePassStatus>(json).toJSON(), json);
}

class BattlePassActionsTest : public LoadedGameTest {};

TEST_F(BattlePassActionsTest, StatusesOfOneSeasonStayQueuedInOrderAndANewSeasonDropsThem) {
    ApiPendingActions& queue = ApiPendingActions::Instance();
    // Loading the game may leave actions in the queue, so the test counts from what is already
    // there.
    const int queued = queue.undeliveredCount();
    queue.addAction(makeRef<BattlePassSetStatus>(statusOf("old")), PendingActionMode::SaveLater);
    queue.addAction(makeRef<BattlePassSetStatus>(statusOf("s", 1)), PendingActionMode::SaveLater);
    queue.addAction(makeRef<BattlePassSetStatus>(statusOf("s", 2)), PendingActionMode::SaveLater);
    // Three were added and two remain: the first status for "s" pushed out the one for "old",
    // while the second for "s" queued up behind it. The player's record already shows the latest.
    EXPECT_EQ(queue.undeliveredCount(), queued + 2);
    EXPECT_EQ(record().activeBattlePass->startMergesAmount, 2);

    // The action carries the full list of finished seasons, so the new entry goes into the record
    // first and the list is sent from there.
    record().finishedEvents.push_back({"old", BackendTime::BackendNow()});
    queue.addAction(makeRef<BattlePassFinishEvent>(record().finishedEvents));
    ASSERT_TRUE(sync());
    logInAgain();
    ASSERT_TRUE(record().activeBattlePass);
    EXPECT_EQ(record().activeBattlePass->eventId, "s");
    EXPECT_EQ(record().activeBattlePass->startMergesAmount, 2);
    EXPECT_TRUE(record().isFinished("old"));
    EXPECT_FALSE(record().isFinished("s"));
}

/*
 * Runs limited-time merge events on a loaded game, from choosing a factory and starting a run to
 * ending it, extending it and reading its status back after a log-in. Calls go through the events
 * manager, and the outcome is checked on the event, in the player's record and in the wallet. The
 * order of steps matters: the event's line must open before the episode can be chosen, and changes
 * are synced before a log-in that should find them again. Time moves by skipTime, so ends are
 * compared with the backend clock.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/merge_item.h"
#include "core/json/json.h"
#include "economy/wallet/balances_manager.h"
#include "events/episode/merge_event_task_controller.h"
#include "events/episode/zodidavid_iveda_event.h"
#include "events/episode/zodidavid_iveda_tasks_list.h"
#include "events/framework/merge_events_manager.h"
#include "events/framework/player_merge_events.h"
#include "support/loaded_game.h"
#include "task_catalog/tasks_package.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

#include <algorithm>

namespace {

// Milliseconds, as skipTime and timeSince use them here. The 64-bit type matters: 30 * DAY is
// 2,592,000,000, which no longer fits a signed 32-bit int.
constexpr std::int64_t HOUR = 60 * 60 * 1000;
constexpr std::int64_t DAY = 24 * HOUR;
constexpr const char* EPISODE = ZodidavidIvedaFirstEpisodeEvent::EVENT_ID;

// The start time is read from the clock at each call, so two statuses built for one id need not be
// equal. A test that compares one later must keep the object it saved.
MergeEventStatus statusOf(std::string eventId, bool isActive = true) {
    return {.eventId = std::move(eventId),
            .isActive = isActive,
            .startTime = BackendTime::BackendNow()};
}

/// An edition that no record knows, to be chosen after the first.
class LaterEpisode final : public ZodidavidIvedaEpisodeEventBase {
public:
    static constexpr char EVENT_ID[] = "later-episode";
    std::string eventId() const override { return EVENT_ID; }
};

class MergeEventsTest : public LoadedGameTest {
protected:
    static MergeEventsManager& events() { return MergeEventsManager::Instance(); }
    // Follows the current player on each call, so after a log-in it gives the record of the new
    // session. A player must be logged in, as nothing here checks for null.
    static PlayerMergeEvents& record() {
        return *Api::Instance().currentPlayer()->ongoingEvents.mergeEvents;
    }
    // Asks the manager anew each time, so that a check made after a log-in does not look at an
    // event object from before it.
    static Ref<IMergeGameEvent> episode() { return events().getOrCreateEvent(EPISODE); }
    /// Rounded, as the clock runs on between frames.
    static std::int64_t hoursLeft(const IMergeGameEvent& event) {
        // Adding half an hour before the integer division rounds to the nearest hour: 5 h 59 min
        // left becomes 6 h 29 min and gives 6, where plain division would give 5.
        return (event.getEventEndTime().timeSince(BackendTime::Now()) + HOUR / 2) / HOUR;
    }
    static int extensionBalance() {
        return BalancesManager::Instance().getBalance("extendZovorozev").value();
    }

    /// Task 18 of the second episode opens the event's line.
    void openEventLine() {
        // The approval goes through the queue of pending actions, as a played task would, and the
        // frames after it let the game react to the opened line.
        ApiPendingActions::Instance().addAction(makeRef<ApproveTaskAction>(
            EpisodeTaskId{"episode-2", 18}, CompletedTask::ServerId_Done, false));
        runFrames();
    }

    // Uses EXPECT because the ASSERT macros can only return from a void function. When nothing can
    // be chosen it answers null, so a caller should assert on the result before using it.
    Ref<IMergeGameEvent> startEpisode() {
        openEventLine();
        const IMergeGameEventFactory* next = events().chooseNextEvent(false);
        EXPECT_TRUE(next && next->eventId() == EPISODE);
        return next ? events().startNewEvent(next->eventId()) : nullptr;
    }
};

TEST_F(MergeEventsTest, AStatusWritesEveryKeyAndReadsOlderRecordsWithTheirDefaults) {
    // The buy-out time and the duration are set away from what a record without them reads as, so
    // a key lost on the way out or in breaks the equality.
    MergeEventStatus status = statusOf("a");
    status.buyOutTime = BackendTime::BackendNow() + HOUR;
    status.tasksPackageIndex = 2;
    status.extendedEventDuration = 72 * HOUR;
    EXPECT_EQ(JSONObject::read<MergeEventStatus>(status.toJSON()), status);

    // Only three keys are given. The buy-out time must then read as not set and the extension as
    // two hours.
    const auto old = JSONObject::read<MergeEventStatus>(
        JSONObject(R"({"eventId": "a", "isActive": true, "startTime": 5})"));
    EXPECT_FALSE(old.buyOutTime.isTimeSet());
    EXPECT_EQ(old.extendedEventDuration, 2 * HOUR);
    EXPECT_TRUE(old.isActive);
}

TEST_F(MergeEventsTest, ASaveReplacesItsEventInPlaceAndTheServerKeepsTheNewerOne) {
    EXPECT_TRUE(record().currentEvents.empty());
    const int queued = ApiPendingActions::Instance().undeliveredCount();
    events().saveNewStatus(statusOf("a"), PendingActionMode::SaveLater);
    events().saveNewStatus(statusOf("b"), PendingActionMode::SaveLater);
    const MergeEventStatus stopped = statusOf("a", false);
    events().saveNewStatus(stopped, PendingActionMode::SaveLater);
    // Three saves, but only two more actions: the second save of "a" takes the place of the one
    // still waiting, while "b" keeps its own.
    EXPECT_EQ(ApiPendingActions::Instance().undeliveredCount(), queued + 2);

    ASSERT_TRUE(sync());
    logInAgain();
    ASSERT_EQ(record().currentEvents.size(), 2u);
    // Compared with the stored object, which shows that the stopped status won over the active one
    // saved first under the same id.
    EXPECT_EQ(*record().getEventStatus("a"), stopped);
    EXPECT_TRUE(record().getEventStatus("b"));
    EXPECT_EQ(record().getEventStatus(""), nullptr);
}

TEST_F(MergeEventsTest, TheEpisodeStartsOnceItsLineOpensAndNeverAgainAfterItsEnd) {
    EXPECT_EQ(events().chooseNextEvent(false), nullptr);
    const Ref<IMergeGameEvent> event = startEpisode();
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->canContinuePlaying());
    // Exact equality works because no frame runs between the start of the run and this line.
    EXPECT_EQ(event->getEventEndTime().timeSince(BackendTime::Now()), 7 * DAY);
    EXPECT_EQ(events().chooseNextEvent(false), nullptr) << "one event of a type at a time";
    EXPECT_EQ(TaskManager::Instance().zodidavidIvedaTasks()->gameEvent(), event);

    // One millisecond past the end. The run can't be played on, yet it stays active until
    // stopEvent is called: running out of time and being stopped are two separate states.
    skipTime(7 * DAY + 1);
    EXPECT_FALSE(event->canContinuePlaying());
    EXPECT_TRUE(MergeEventsExtensions::isEventActive(*event));
    events().stopEvent(*event);
    EXPECT_FALSE(MergeEventsExtensions::isEventActive(*event));
    ASSERT_TRUE(sync());

    // Thirty days is well beyond the seven-day wait between editions, so the null below comes from
    // the episode having been played, not from the wait.
    skipTime(30 * DAY);
    logInAgain();
    EXPECT_TRUE(events().getPastEvent(MergeEventType::ZodidavidIveda));
    EXPECT_EQ(events().chooseNextEvent(false), nullptr);
    EXPECT_TRUE(TaskManager::Instance().zodidavidIvedaTasks()->isLimitedTimeEpisodeDone(
        *TaskManager::Instance().zodidavidIvedaTasks()->getEpisodeById(EPISODE)));
}

TEST_F(MergeEventsTest, ANewRunGivesTheInitialBoardWithSixOpenCellsAndTheFirstTasks) {
    const Ref<IMergeGameEvent> event = startEpisode();
    ASSERT_TRUE(event && event->taskController());
    const Ref<IMergeTableController> board = event->taskController()->tableController();
    const MergeTable& table = *board->lastTable().value();
    int cells = 0;
    std::vector<std::string> open;
    for (const MergeCell& cell : table) {
        // Blocked cells must hold an item too, so the whole board is filled. The assert also
        // guards the dereferences below.
        ASSERT_TRUE(cell.item());
        ++cells;
        if (cell.content->blockingLayers == BlockingLayerType::None) {
            open.push_back(cell.item()->serializeId());
        }
    }
    EXPECT_EQ(cells, 63);
    // Sorting makes the check independent of where the cells lie. Duplicates stay in the list,
    // which is why "zovorozev-event-sign-item:1" is expected twice among the six.
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, (std::vector<std::string>{
                        "zovorozev-event-mixer:0", "zovorozev-event-sign-creator:0",
                        "zovorozev-event-sign-item:0", "zovorozev-event-sign-item:1",
                        "zovorozev-event-sign-item:1", "zovorozev-event-sign-web-creator:0"}));
    EXPECT_TRUE(board->pendingContent().value().empty());
    EXPECT_EQ(board->mergeRules().sellType, MergeConsumableType::Tickets);

    std::vector<std::string> firstTasks;
    // Not sorted, so the order of the active tasks is checked as well. Each entry joins the first
    // wanted item and the ticket prize, such as "zovorozev-event-popcorn-creator:0 10".
    for (const Ref<IBoardTask>& task : event->taskController()->activeLevelTasks().value()) {
        firstTasks.push_back(task->mergeItems().front().mergeItemSerializationId + " " +
                             std::to_string(task->prizeCurrency()->amount));
    }
    EXPECT_EQ(firstTasks, (std::vector<std::string>{"zovorozev-event-popcorn-creator:0 10",
                                                    "zovorozev-event-awards-creator:0 10",
                                                    "zovorozev-event-icecream-creator:0 10"}));
    ASSERT_TRUE(sync());
}

TEST_F(MergeEventsTest, TheThreeChainsPayAsDeclared) {
    const TasksPackage& package = ZodidavidIvedaEpisodeEventTasksList::getPackage();
    std::vector<std::pair<std::size_t, int>> chains;
    for (const auto& [id, chain] : package.chains) {
        int tickets = 0;
        for (const Ref<LevelTask>& task : chain.tasks) {
            tickets += task->prizeCurrency()->amount;
            EXPECT_LE(task->mergeItems().size(), 2u);
        }
        chains.emplace_back(chain.tasks.size(), tickets);
        EXPECT_EQ(chain.chainType, ChainType::Unlimited);
    }
    // Pairs of task count and summed prize, in the package's own order. Together they make 53
    // tasks and 7070 tickets, so a change to a single prize in the task list shows up here.
    EXPECT_EQ(chains,
              (std::vector<std::pair<std::size_t, int>>{{17, 2850}, {18, 2860}, {18, 1360}}));
}

TEST_F(MergeEventsTest, TheNextEpisodeWaitsItsIntervalAfterTheLastEnd) {
    const Ref<IMergeGameEvent> first = startEpisode();
    // Kept before the run is stopped, since both the last event time and the wait for the next
    // edition are measured from it.
    const BackendTime end = first->getEventEndTime();
    skipTime(7 * DAY + 1);
    events().stopEvent(*first);

    MergeEventsManager::relogin();
    std::vector<std::unique_ptr<IMergeGameEventFactory>> factories =
        MergeEventsManager::registeredFactories();
    // The registered factories stay and the later edition is added behind them. The list is set
    // after relogin and before init, so that init already works with both editions.
    factories.push_back(std::make_unique<ZodidavidIvedaEpisodeEventBaseFactory<LaterEpisode>>());
    events().setFactories(std::move(factories));
    events().init();
    EXPECT_EQ(events().getLastEventTime(), end);
    // With true the manager names the coming edition although its wait still runs. With false, as
    // below, the same moment gives null.
    EXPECT_EQ(events().chooseNextEvent(true)->eventId(), LaterEpisode::EVENT_ID) << "waiting mode";

    // A frame moves the clock on by itself, so the edges are a little apart.
    skipTime(end.timeSince(BackendTime::Now()) + 7 * DAY - 100);
    // The skip above lands about 100 ms before the end plus seven days: the time since the end is
    // negative by now and cancels out. The next 200 ms carry the clock about 100 ms past that
    // edge.
    EXPECT_EQ(events().chooseNextEvent(false), nullptr);
    skipTime(200);
    const IMergeGameEventFactory* next = events().chooseNextEvent(false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->eventId(), LaterEpisode::EVENT_ID);
}

// A bought extension used to last two hours after every restart, whatever was paid for.
TEST_F(MergeEventsTest, ABoughtExtensionKeepsItsLengthAcrossALogIn) {
    const Ref<IMergeGameEvent> event = startEpisode();
    skipTime(7 * DAY + 1);
    ASSERT_TRUE(event->extendableExtension()->canExtend());

    // The balance is still empty, so the call must change nothing and leave the run open to an
    // extension.
    event->extendableExtension()->extend();
    EXPECT_TRUE(event->extendableExtension()->canExtend()) << "nothing was bought";

    // Each unit of the balance buys one hour. The frames let the game spend all six on the ended
    // run, which brings the balance to 0 and the time left to 6 hours.
    BalancesManager::Instance().addToBalance("extendZovorozev", 6);
    runFrames();
    EXPECT_EQ(extensionBalance(), 0);
    EXPECT_EQ(hoursLeft(*episode()), 6);
    EXPECT_FALSE(episode()->extendableExtension()->canExtend());

    ASSERT_TRUE(sync());
    logInAgain();
    // Six hours can only come from the saved duration, as a status without one reads as two.
    EXPECT_EQ(hoursLeft(*episode()), 6);
}

// A purchase confirmed at the next start used to be taken from the wallet before the event knew
// its status, and extended nothing.
TEST_F(MergeEventsTest, AnExtensionThatWaitsAtLogInExtendsTheRunOnceItsStatusIsKnown) {
    startEpisode();
    skipTime(7 * DAY + 1);
    // As a store confirms a purchase at a start: the balance is there before any event is.
    MergeEventsManager::relogin();
    // Added after the relogin and synced before any event is asked for, so the 24 units still lie
    // unspent in the wallet when the player logs in.
    BalancesManager::Instance().addToBalance("extendZovorozev", 24);
    ASSERT_TRUE(sync());

    logInAgain();
    // An empty wallet alone would not prove the extension, so the hours left and the buy-out time
    // are checked with it.
    EXPECT_EQ(extensionBalance(), 0);
    EXPECT_EQ(hoursLeft(*episode()), 24);
    EXPECT_TRUE(episode()->eventStatus()->buyOutTime.isTimeSet());
    ASSERT_TRUE(sync());
}

} // namespace

/*
 * Covers the travel events: their locked state, the length of a run and its extension, the fresh
 * board and the declared tasks. Runs, boards and task lists are taken straight from their
 * factories, builders and lists, so the tests don't depend on the event being unlocked for the
 * player.
 */
#include "events/travel/travel_world_editions.h"
#include "events/travel/travel_world_event_manager.h"

#include "board/model/merge_table.h"
#include "catalog/items_list.h"
#include "economy/energy/energy_manager.h"
#include "support/loaded_game.h"

#include <set>

namespace {

constexpr std::int64_t HOUR = 3'600'000;

class TravelWorldTest : public LoadedGameTest {};

TEST_F(TravelWorldTest, NoMainLineTaskOpensTheTravelEvents) {
    const TravelWorldEventManager& manager = TravelWorldEventManager::Instance();
    EXPECT_FALSE(manager.activeTask().value().has_value());
    EXPECT_FALSE(manager.isEventsUnlocked());
    // With no event task active, a placeholder resolves to the plain catalog item of the same
    // group and level.
    EXPECT_EQ(manager.createItemFromPlaceholder({"makeup-item", 2}),
              ItemsList::Instance().getItem("makeup-item", 2));
    EXPECT_FALSE(TravelWorldZovorozevEventFactory().canStart()) << "until episode 2 is done";
}

TEST_F(TravelWorldTest, ARunLastsThreeDaysAndAnExtensionAQuarterOfAnHourFromItsPurchase) {
    const Ref<IMergeGameEvent> event =
        TravelWorldZovorozevEventFactory().getEvent(makeRef<ManualSubjectContext>());
    event->startNewEvent();
    EXPECT_EQ(event->eventInfo().id, "TravelWorld");
    EXPECT_EQ(event->getEventEndTime().timeSince(BackendTime::Now()), 72 * HOUR);
    IExtendableEvent& extension = *event->extendableExtension();
    EXPECT_FALSE(extension.canExtend());

    // One second past the end, which tells the two ways of counting apart: from the purchase 15
    // minutes are left, from the old end it would be 14:59.
    skipTime(72 * HOUR + 1000);
    EXPECT_TRUE(extension.canExtend());
    extension.extend();
    EXPECT_FALSE(extension.canExtend()) << "once per run";
    EXPECT_EQ(event->getEventEndTime().timeSince(BackendTime::Now()), 15 * 60'000);
    EXPECT_TRUE(EnergyManager::Instance().isUnlimitedEnergy());
}

TEST_F(TravelWorldTest, TheFreshBoardHoldsTwoBlockedCrownsAndTheParisChainsNameTheirLevels) {
    const Ref<MergeTable> table = TravelWorldZovorozevTableBuilder(nullptr).createTable();
    int crowns = 0;
    for (const MergeCell& cell : *table) {
        if (cell.content) {
            // Row 7 and columns up to 1 leave just two places, and the count below requires both
            // to be filled.
            EXPECT_EQ(cell.coordinates.y, 7);
            EXPECT_LE(cell.coordinates.x, 1);
            ++crowns;
        }
    }
    EXPECT_EQ(crowns, 2);

    const TravelEventTasks paris = TravelWorldParisTasks::getTasks();
    ASSERT_EQ(paris.complexityLevels.size(), 10u);
    for (const TravelTaskChain& chain : paris.chains) {
        for (const int level : chain.taskLevels) {
            // A task level is an index into the ten complexity levels, so 9 is the last one that
            // names an entry.
            EXPECT_LT(level, 10);
        }
    }
    EXPECT_EQ(paris.complexityLevels[2].itemsAmount, 2);
}

TEST_F(TravelWorldTest, TheEditionsTasksComeFromTheirFileAndEachPaysTicketsForItemsOfItsBoard) {
    // Building the package refuses an item that the catalog lacks, a chain's id twice and a
    // second prize.
    const TasksPackage& package = ZovorozevTasksList::getPackage();
    ASSERT_EQ(package.chains.size(), 3u);
    // Shared by all chains, so a task id used in two of them fails as well as one repeated within
    // a chain.
    std::set<std::string> ids;
    for (const auto& [id, chain] : package.chains) {
        EXPECT_EQ(chain.chainType, ChainType::Unlimited) << id;
        EXPECT_FALSE(chain.tasks.empty()) << id;
        for (const Ref<LevelTask>& task : chain.tasks) {
            SCOPED_TRACE(task->taskId());
            EXPECT_TRUE(ids.insert(task->taskId()).second);
            // Asserted rather than expected, as the next lines dereference the prize.
            ASSERT_TRUE(task->prizeCurrency());
            EXPECT_EQ(task->prizeCurrency()->currencyType, CurrencyType::Tickets);
            EXPECT_GT(task->prizeCurrency()->amount, 0);
            EXPECT_FALSE(task->declaredItems().empty());
            for (const MergeItemQuantity& need : task->declaredItems()) {
                EXPECT_TRUE(need.item()->groupId.starts_with("zovorozev-event-"))
                    << need.item()->groupId;
            }
        }
    }
}

} // namespace

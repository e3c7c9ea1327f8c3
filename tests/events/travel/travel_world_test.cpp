#include "events/travel/travel_world_editions.h"
#include "events/travel/travel_world_event_manager.h"

#include "board/model/merge_table.h"
#include "catalog/items_list.h"
#include "economy/energy/energy_manager.h"
#include "support/loaded_game.h"

namespace {

constexpr std::int64_t HOUR = 3'600'000;

class TravelWorldTest : public LoadedGameTest {};

TEST_F(TravelWorldTest, NoMainLineTaskOpensTheTravelEvents) {
    const TravelWorldEventManager& manager = TravelWorldEventManager::Instance();
    EXPECT_FALSE(manager.activeTask().value().has_value());
    EXPECT_FALSE(manager.isEventsUnlocked());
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
            EXPECT_LT(level, 10);
        }
    }
    EXPECT_EQ(paris.complexityLevels[2].itemsAmount, 2);
}

} // namespace

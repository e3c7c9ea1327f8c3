/*
 * Checks the list of active server events and the span in which one event counts as active. Each
 * update hands over a complete list that replaces the former one, and lookups then go by type.
 */
#include "app/events/backend_events.h"
#include "support/game_test.h"
#include "support/loaded_game.h"

namespace {

using BackendEventsTest = GameTest;

BackendEventData eventOf(std::string type, int id) {
    BackendEventData event;
    event.type = std::move(type);
    event.id = id;
    return event;
}

TEST_F(BackendEventsTest, AnUpdateKeepsTheLastOfEachTypeAndForgetsTheRest) {
    BackendEventsManager& events = BackendEventsManager::Instance();
    // The later "a" replaces the earlier one, so id 3 is found. The empty entry is skipped, and
    // the event without a type is dropped with a log line.
    events.updateActiveEvents(
        {eventOf("a", 1), std::nullopt, eventOf("b", 2), eventOf("a", 3), eventOf("", 4)});
    EXPECT_EQ(events.getActiveEventsTypes(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(BackendEventDataExtensions::getEventId(events.getActiveEventByType("a")), 3);
    EXPECT_TRUE(hasLogged("BackendEventData has no type"));

    // The list no longer names "a", which is enough to remove it.
    events.updateActiveEvents({eventOf("b", 5)});
    EXPECT_EQ(events.getActiveEventsTypes(), (std::vector<std::string>{"b"}));
    events.updateActiveEvents({});
    EXPECT_TRUE(events.getActiveEventsTypes().empty());
}

using BackendEventTimesTest = LoadedGameTest;

TEST_F(BackendEventTimesTest, AnEventRunsFromItsStartToJustBeforeItsEnd) {
    auto event = JSONObject::read<BackendEventData>(
        JSONObject(R"({"type": "bird-tree-event", "startDate": 1000, "duration": 500})"));
    // The JSON has no data field, yet the event gets an empty object instead of null.
    EXPECT_TRUE(event.data && event.data->empty());
    EXPECT_TRUE(BackendEventDataExtensions::isActive(&event, BackendTime{1000}));
    // The end is 1000 + 500 = 1500 and is exclusive, so 1499 is the last active moment.
    EXPECT_TRUE(BackendEventDataExtensions::isActive(&event, BackendTime{1499}));
    EXPECT_FALSE(BackendEventDataExtensions::isActive(&event, BackendTime{1500}));
    EXPECT_FALSE(BackendEventDataExtensions::isActive(nullptr, BackendTime{1000}));
}

} // namespace

/*
 * Plays the main board with fake events whose state the tests switch by hand, and checks how the
 * events' generators come and go. A move made on the open board starts a pass that places missing
 * generators or takes ended items away. The pass counts before it changes anything, so an event's
 * areAllGeneratorsAdded and areAllGeneratorsRemoved turn true one move after the board is in
 * order. Each test opens the board with its events first and sets canSpawn or expired afterwards,
 * since the board and the test share the event objects.
 */
#include "board/game/merge_table_events_logic.h"
#include "board/tables/main_table_builder.h"
#include "board/tables/merge_inventory_controller.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using enum BlockingLayerType;
using Ids = std::vector<std::string>;

/// An event whose state the test sets.
class FakeEvent final : public ITableEvent {
public:
    // An id listed twice stays twice in the list, and this is how a test asks for two copies of
    // one generator.
    explicit FakeEvent(std::vector<std::string_view> generators) {
        for (const std::string_view id : generators) {
            generators_.push_back(&itemOf(id));
        }
    }

    void init(MergeGameRunner&) override { ++inits; }
    bool canSpawnEventItems() const override { return canSpawn; }
    bool isEventItemsExpired() const override { return expired; }
    const MergeItems& eventGenerators() const override { return generators_; }

    // Both flags start false, so opening a board neither places nor removes anything until the
    // test says so.
    bool canSpawn = false;
    bool expired = false;
    int inits = 0;

private:
    MergeItems generators_;
};

/// The main board with the test's events in place of its own.
class EventsBoardBuilder final : public MainTableBuilder {
public:
    explicit EventsBoardBuilder(TableEvents events) : events_(std::move(events)) {}

protected:
    // Copies the list but not the events in it: they are held by reference, so a flag the test
    // sets later is seen by the board.
    TableEvents createTableEvents() const override { return events_; }

private:
    TableEvents events_;
};

class TableEventsTest : public LoadedGameTest {
protected:
    /// Opens the main board with these events; a new player's lower floor, rows 2 to 4 free.
    void open(TableEvents events) {
        // The old board has to be closed before its builder is replaced. Left to the assignment
        // below, it would still be open while the new one was being built.
        board_.reset();
        MergeTablesManager::Instance().registerTableBuilder(
            MergeTablesManager::MAIN_TABLE_ID, makeRef<EventsBoardBuilder>(std::move(events)));
        // The table must exist before OpenBoard opens it.
        mainBoard().ensureInitialTable();
        board_ = std::make_unique<OpenBoard>();
        board().clear();
    }

    OpenBoard& board() const { return *board_; }
    MergeTableEventsLogic& logic() const { return board().runner().tableEventsLogic(); }

    // Drops the item on the inventory as a drag would. This counts as a move, so the events' pass
    // runs after it.
    void store(Point point) {
        board().mechanics().triggerDropSpecial(point, SpecialDropPoint::Inventory, {});
    }

    // As a member of the derived fixture it is destroyed before the LoadedGameTest part, so the
    // board closes while the game is still there.
    std::unique_ptr<OpenBoard> board_;
};

TEST_F(TableEventsTest, ABoardWithoutEventsAddsAndRemovesNothing) {
    open({});
    board().put({0, 2, 0}, "piggy-creator:0");
    logic().tryToAddTableEventsGenerators();
    // False means that nothing was removed: without an event that claims it, the piggy generator
    // is an ordinary item.
    EXPECT_FALSE(logic().tryToRemoveTableEventsElements());
    EXPECT_EQ(board().at({0, 2, 0}), "piggy-creator:0");
}

TEST_F(TableEventsTest, MissingCopiesArePlacedNearestTheCornerAndCountedAfterTheNextMove) {
    const auto event = makeRef<FakeEvent>(
        std::vector<std::string_view>{"makeupspa-creator:0", "makeupspa-creator:0"});
    open({event});
    EXPECT_EQ(event->inits, 1);
    board().put({3, 3, 0}, "makeupspa-creator:0");
    event->canSpawn = true;

    // Two copies are wanted and the only one moves to the inventory, where it still counts: 2 - 1
    // = 1 is missing, and the same move places it on the board. Were the inventory left out of the
    // count, a later pass would add another copy.
    store({3, 3, 0});
    EXPECT_EQ(board().count("makeupspa-creator:0"), 1);
    EXPECT_EQ(board().at({0, 2, 0}), "makeupspa-creator:0") << "the free cell nearest (0, 0)";
    EXPECT_FALSE(event->areAllGeneratorsAdded) << "counted before this placement";
    board().mechanics().onMoveMade();
    EXPECT_EQ(board().count("makeupspa-creator:0"), 1);
    EXPECT_TRUE(event->areAllGeneratorsAdded);
}

TEST_F(TableEventsTest, AFullFloorWaitsForAFreeCell) {
    const auto event = makeRef<FakeEvent>(std::vector<std::string_view>{"makeupspa-creator:0"});
    open({event});
    // Fills the free cells directly and not by moves, so that no pass runs before the floor is
    // full.
    for (MergeCell& cell : board().table()) {
        if (board().mechanics().isEmptyCell(&cell)) {
            cell.content = MergeRules::createCellContent(itemOf("makeup-item:0"));
        }
    }
    event->canSpawn = true;
    board().mechanics().onMoveMade();
    EXPECT_EQ(board().count("makeupspa-creator:0"), 0);
    // A full floor is an ordinary state and must not be reported as an error.
    EXPECT_EQ(takeErrors(), Ids());

    // Freeing the cell does not start a pass by itself; the move below does, and takes the only
    // free cell, however far it is from the corner.
    board().table().getCell({4, 4, 0})->content = nullptr;
    board().mechanics().onMoveMade();
    EXPECT_EQ(board().at({4, 4, 0}), "makeupspa-creator:0");
}

TEST_F(TableEventsTest, AMixerIsPlacedWithItsFirstRequirements) {
    const auto event = makeRef<FakeEvent>(std::vector<std::string_view>{"christmas-mixer:0"});
    open({event});
    event->canSpawn = true;
    board().mechanics().onMoveMade();
    ASSERT_EQ(board().at({0, 2, 0}), "christmas-mixer:0");
    // The requirements must be there from the placement on, before the player touches the mixer.
    EXPECT_FALSE(board().content({0, 2, 0})->requiredItems.empty());
}

TEST_F(TableEventsTest, AnEndedEventLeavesCoveredCellsButEmptiesTheInventoryAndPending) {
    const auto event = makeRef<FakeEvent>(std::vector<std::string_view>{"piggy-creator:0"});
    open({event});
    board().put({0, 2, 0}, "piggy-creator:0");
    board().put({1, 2, 0}, "piggy-item:2");
    // This item and the next are covered, by a bubble and by a web, and have to outlast the event.
    board().put({2, 2, 0}, "piggy-item:0", Bubble);
    board().put({3, 2, 0}, "piggy-item:1", BlockedVisible);
    board().put({4, 2, 0}, "piggy-item:1");
    // One ended item in the inventory, and below one among the pending rewards next to an ordinary
    // item that must stay.
    store({4, 2, 0});
    mainBoard().addItemsToTable({{"piggy-item:0", 1}, {"makeup-item:0", 1}}, false);
    board().put({5, 2, 0}, "makeup-item:0");

    event->expired = true;
    board().mechanics().onMoveMade();
    EXPECT_EQ(board().at({0, 2, 0}), "");
    EXPECT_EQ(board().at({1, 2, 0}), "");
    EXPECT_EQ(board().at({2, 2, 0}), "piggy-item:0");
    EXPECT_EQ(board().at({3, 2, 0}), "piggy-item:1");
    EXPECT_EQ(board().at({5, 2, 0}), "makeup-item:0");
    EXPECT_EQ(idsOf(mainBoard().lastTable().value()->inventory), Ids());
    EXPECT_EQ(idsOf(mainBoard().lastTable().value()->pendingContent), Ids{"makeup-item:0"});
    // This pass still found items to remove, so the event counts as cleared only when the next
    // pass finds none.
    EXPECT_FALSE(event->areAllGeneratorsRemoved);

    board().mechanics().onMoveMade();
    EXPECT_TRUE(event->areAllGeneratorsRemoved) << "the covered ones do not count";
    ASSERT_TRUE(sync());
    // Syncing must not bring the removed reward back.
    EXPECT_EQ(idsOf(mainBoard().lastTable().value()->pendingContent), Ids{"makeup-item:0"});
}

TEST_F(TableEventsTest, TheStartTakesEndedItemsOffTheWorkingBoardAndTheNextMoveSavesIt) {
    const auto event = makeRef<FakeEvent>(std::vector<std::string_view>{"piggy-creator:0"});
    open({event});
    board().put({0, 2, 0}, "piggy-creator:0");
    board_.reset();

    // Set while no board is open, so the removal has to come from opening the board and not from a
    // move.
    event->expired = true;
    OpenBoard reopened;
    EXPECT_EQ(reopened.at({0, 2, 0}), "") << "gone from the working board";
    EXPECT_EQ(reopened.count("piggy-creator:0"), 0);
    ASSERT_TRUE(sync());
    // Reads the controller's table, not the working board checked above; the two can differ until
    // a move saves.
    EXPECT_EQ(mainBoard().lastTable().value()->getCell({0, 2, 0})->content, nullptr)
        << "saved by the first after-move pass";
}

} // namespace

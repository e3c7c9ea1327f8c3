/*
 * Drives the main board through its whole save cycle: a table goes in as JSON, through setNewTable
 * or through the reward calls, is synced, and is read back after a fresh login. The tests look at
 * the controller's last table rather than at a running game, so they see what a save would hold.
 * Pending rewards, the inventory and its capacity travel with the table, and bought slots wait in
 * a balance until a board is opened. Snapshots and random play use the same board, with time moved
 * by hand.
 */
#include "backend/player/local_api.h"
#include "board/tables/main_table_builder.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/player_merge_table.h"
#include "core/json/json.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "game/debug/merge_snapshots.h"
#include "support/random_player.h"

#include <algorithm>

namespace {

using Ids = std::vector<std::string>;
using SavesTest = LoadedGameTest;

// Looks the table up afresh on each call. Loads and saves may replace the table, so call this
// again after them instead of keeping the reference.
const MergeTable& savedBoard() {
    return *mainBoard().lastTable().value();
}

// Brings the JSON in as a player update under a random Guid, the way a loaded player's board
// arrives, and not through setNewTable.
void loadSave(std::string_view json) {
    const Ref<MergeTable> table = makeRef<MergeTable>();
    table->fromJSON(JSONObject(json));
    mainBoard().onPlayerUpdated(makeRef<PlayerMergeTable>("main", Guid::random(), table));
}

TEST_F(SavesTest, ANewBoardHasThreeItemsInPlayAndTheRestUnderWebs) {
    const MergeTable& table = savedBoard();
    EXPECT_EQ(table.getSize(), (Size{7, 9, 2}));
    EXPECT_EQ(table.inventoryCapacity, 3);
    const auto isWebbed = [](const MergeCell& cell) {
        return cell.content && cell.content->blockingLayers == BlockingLayerType::BlockedVisible;
    };
    // The board has 7 * 9 * 2 = 126 cells, so 14 are not under a visible web; they include empty
    // cells as well as the items in play.
    EXPECT_EQ(std::ranges::count_if(table, isWebbed), 112);
    EXPECT_EQ(mainBoard().getItemsAmount("makeupspa-creator:0"), 2);
    EXPECT_EQ(mainBoard().getItemsAmount("makeupspa-creator:1"), 1);
    EXPECT_EQ(table.getCell({2, 0, 1})->item(), &itemOf("makeup-item:0"));
    // Ids run down a column first, then across, then up a floor: 2 * 9 + 3 + 1 * 63 = 84. Saves
    // list their cells in this order, so a change here would move the items of existing saves.
    EXPECT_EQ(table.getCellId({2, 3, 1}), 84);
}

TEST_F(SavesTest, UnknownItemsAndWrongSizesCostNothingElse) {
    // The zero floors must give way to the board's own two. By the column order of ids, the third
    // cell listed is {0, 2, 0} and the fourth {0, 3, 0}, so the unknown item must leave its cell
    // empty without shifting the next one.
    loadSave(R"({"width": 7, "height": 9, "floors": 0, "inventoryCapacity": 8,
        "cells": [{}, {}, {"content": {"item": "gone:1"}}, {"content": {"item": "spa-item:2"}}],
        "pendingContent": [{"item": "gone:1"}, {"item": "spa-item:0"}],
        "inventory": [{"item": "spa-item:99"}, {"item": "spa-item:1"}]})");
    takeErrors();
    EXPECT_EQ(savedBoard().getSize(), (Size{7, 9, 2}));
    EXPECT_EQ(savedBoard().getCell({0, 2, 0})->item(), nullptr);
    EXPECT_EQ(savedBoard().getCell({0, 3, 0})->item(), &itemOf("spa-item:2"));
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()), Ids{"spa-item:0"});
    EXPECT_EQ(idsOf(savedBoard().inventory), Ids{"spa-item:1"});
    EXPECT_EQ(savedBoard().inventoryCapacity, 8);

    // One size is negative; the other multiplies to about 2 * 10^14 cells, more than 32 bits can
    // count. Both must fall back to the usual size and still keep the inventory.
    for (const char* size :
         {R"("width": -3, "height": 2)", R"("width": 2000000000, "height": 99999)"}) {
        loadSave(std::string("{") + size + R"(, "inventory": [{"item": "spa-item:1"}]})");
        EXPECT_EQ(savedBoard().getSize(), (Size{7, 9, 2}));
        EXPECT_EQ(idsOf(savedBoard().inventory), Ids{"spa-item:1"});
    }
}

TEST_F(SavesTest, RewardsSurviveSavesThatKnewNothingOfThem) {
    // The board itself has never been saved yet.
    mainBoard().addItemsToTable({{"spa-item:0", 2}}, false);
    // With true the rewards go ahead of those already waiting, in the order given; with false, as
    // above, they join the queue. That is why both hats come first in the expected list.
    mainBoard().addItemsToTable({{"hats-item:0", 1}, {"hats-item:1", 1}}, true);
    const Ref<MergeTable> stale = savedBoard().clone();
    stale->pendingContent.clear();
    // The stale table carries no pending content, yet saving it must not drop the four rewards
    // known by now. Removing one spa item of the two then leaves three.
    mainBoard().setNewTable(*stale, PendingActionMode::SaveImmediately);
    mainBoard().removePendingContent(MergeCellContent(&itemOf("spa-item:0")));

    const Ids expected{"hats-item:0", "hats-item:1", "spa-item:0"};
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()), expected);
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()), expected);
}

// A task handed in saves the board without its items, then again with its rewards waiting.
TEST_F(SavesTest, TheBoardSavedAgainUnchangedInOneFrameIsHeardOfOnceAndNothingIsLost) {
    ManualSubjectContext context;
    int heard = 0;
    // SKIP_INITIAL keeps the subscription itself from counting, so heard starts at 0 and counts
    // only later updates.
    LocalApi::Instance().playerUpdate.subscribe(context, [&] { ++heard; }, SKIP_INITIAL);
    IMergeTableController& board = mainBoard();
    board.useMergeItems(board.findItems({{"makeupspa-creator:1", 1}}), false);
    board.addItemsToTable({{"spa-item:0", 1}}, false);
    EXPECT_EQ(heard, 2) << "the board's save and its rewards";
    // Same table, same content, same frame: this save must not reach the subscribers.
    board.setNewTable(*board.lastTable().value(), PendingActionMode::SaveImmediately);
    EXPECT_EQ(heard, 2);

    // Changed in place, as the inventory's slots are.
    board.lastTable().value()->inventoryCapacity += 2;
    // The table passed is the very object the controller holds, so a comparison of pointers would
    // miss the change; its content has to be compared with what was last saved.
    board.setNewTable(*board.lastTable().value(), PendingActionMode::SaveImmediately);
    EXPECT_EQ(heard, 3);
    runFrames();
    heard = 0;
    board.setNewTable(*savedBoard().clone(), PendingActionMode::SaveImmediately);
    EXPECT_EQ(heard, 1) << "a later frame saves as always";

    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_EQ(mainBoard().getItemsAmount("makeupspa-creator:1"), 0);
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()), Ids{"spa-item:0"});
    // A new board's 3 slots and the 2 added in place.
    EXPECT_EQ(savedBoard().inventoryCapacity, 5);
}

TEST_F(SavesTest, BoughtSlotsGoToTheMainBoardOnlyUpToItsMaximum) {
    const char* balance = MergeInventoryController::BALANCE_ID_INVENTORY_SLOT;
    BalancesManager::Instance().addToBalance(balance, 150);
    MergeTablesManager& boards = MergeTablesManager::Instance();
    // The same builder under another id, so the id alone decides that the bought slots stay in the
    // balance.
    boards.registerTableBuilder("event", makeRef<MainTableBuilder>());
    boards.getTableController("event")->inventoryController().tryToApplyInventorySlotsBalance();
    EXPECT_EQ(BalancesManager::Instance().getBalance(balance).value(), 150);

    // Opening the main board is enough to apply the balance: 3 + 150 would be 153, the capacity
    // stops at 100, and the balance is emptied in full.
    const OpenBoard board;
    EXPECT_EQ(board.table().inventoryCapacity, 100);
    EXPECT_EQ(BalancesManager::Instance().getBalance(balance).value(), 0);
}

TEST_F(SavesTest, ASnapshotBringsBackTheBoardWithTheTimeItsTimersHadLeft) {
    using namespace MergeSnapshotsUtilities;
    constexpr Point GENERATOR{3, 3, 0};
    {
        OpenBoard board;
        board.clear();
        board.put(GENERATOR, "shoes-creator:3");
        board.use(GENERATOR, 5);
    }
    CoinsManager::Instance().cheatAddCoins(77);
    const SnapshotStorage taken = createSnapshot("b");
    importSnapshot(taken.toJSON().ToString());
    // Of the four snapshots offered from here and the line above to the two adds below, two may be
    // kept for one to remain after the deletion: this one has no board, and the second "a" shares
    // its name with the first.
    importSnapshot(R"({"name": "no board", "gameVersion": "1"})");
    addSnapshot(createSnapshot("a"));
    addSnapshot(createSnapshot("a"));
    deleteSnapshot(getSnapshots().front());
    ASSERT_EQ(getSnapshots().size(), 1u);

    // Empties the board so that the generator can come back only from the snapshot.
    OpenBoard().clear();
    skipTime(MergeItem::hours(5));
    await(applySnapshot(getSnapshots().front()));
    runFor(8);
    const MergeCellContent& generator = *savedBoard().getCell(GENERATOR)->content;
    EXPECT_EQ(generator.remainingItems, 0);
    // Five hours were skipped after the snapshot was taken. A respawn time restored as it was
    // written would be at least that old, and the generator would have had those hours to refill;
    // the time has to be moved along with the clock.
    EXPECT_LT(BackendTime::Now().timeSince(generator.lastItemRespawn), MergeItem::minutes(1));
    EXPECT_EQ(CoinsManager::Instance().coinsQuantity(), taken.coins);
}

// The benchmarks play a hundred thousand.
TEST_F(SavesTest, RandomMovesKeepEveryItemAccountedFor) {
    RandomPlayer player(*this, 7);
    player.play(600);
    // Guards against a run that passes because hardly any of its 600 moves did anything.
    EXPECT_GT(player.effectiveMoves(), 100);
}

} // namespace

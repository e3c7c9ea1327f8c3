/*
 * Plays moves on a merge board and checks the cells, the wallet and the saved player afterwards.
 * OpenBoard places items and carries out drops, taps and selections. Actions of board.mechanics()
 * that name no cell, such as openChest() or sellActiveItem(), work on the selected one, so
 * select() has to come first. Timers are tested through pass(), and the player's own copy of the
 * board is read through mainBoard().
 */
#include "backend/player/local_api.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/player_merge_table.h"
#include "catalog/items_list.h"
#include "economy/energy/energy_manager.h"

#include "economy/wallet/wallet_managers.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

#include <gmock/gmock.h>

namespace {

using enum BlockingLayerType;
using Ids = std::vector<std::string>;

constexpr Point A{0, 2, 0};
constexpr Point B{3, 3, 0};
constexpr Point C{6, 4, 0};
constexpr int64_t MINUTE = MergeItem::minutes(1);

class MovesTest : public LoadedGameTest {
protected:
    // Each test starts from an empty board, so that counts and free cells depend on its own items
    // alone.
    MovesTest() { board.clear(); }

    void pass(int64_t milliseconds) {
        // Skipping the clock is not enough by itself: the runner's update lets the board act on
        // the time that has passed.
        skipTime(milliseconds);
        board.runner().onUpdate();
    }

    // Reports nothing about success; a test has to look at the cell or the inventory to see
    // whether the item was taken.
    void store(Point point) {
        board.mechanics().triggerDropSpecial(point, SpecialDropPoint::Inventory, {});
    }

    static int energy() { return EnergyManager::Instance().energyAmount().value(); }
    static int coins() { return CoinsManager::Instance().coinsQuantity(); }

    OpenBoard board;
};

TEST_F(MovesTest, ADropMergesSwapsOrIsRefused) {
    struct Case {
        const char* dragged;
        BlockingLayerType draggedCover;
        const char* target;
        BlockingLayerType targetCover;
        const char* atStart;
        const char* atTarget;
        BlockingLayerType coverAtTarget;
        int items;
    };
    // Equal items merge into the next level on the target, even under a BlockedVisible cover: 0
    // and 0 give 1. Level 9 does not merge, so it is treated like an unlike item: the dragged one
    // takes the target cell, and the other moves to a cell that is not the start. A dragged bubble
    // keeps its cover. The last two rows are refused, and both items stay where they were.
    const Case cases[] = {
        {"makeup-item:0", None, "makeup-item:0", None, "", "makeup-item:1", None, 1},
        {"makeup-item:0", None, "makeup-item:0", BlockedVisible, "", "makeup-item:1", None, 1},
        // With a piece of experience.
        {"makeup-item:3", None, "makeup-item:3", None, "", "makeup-item:4", None, 2},
        {"makeup-item:9", None, "makeup-item:9", None, "", "makeup-item:9", None, 2},
        {"spa-item:0", None, "makeup-item:0", None, "", "spa-item:0", None, 2},
        {"spa-item:0", Bubble, "spa-item:0", None, "", "spa-item:0", Bubble, 2},
        {"spa-item:0", None, "spa-item:0", Bubble, "spa-item:0", "spa-item:0", Bubble, 2},
        {"spa-item:0", None, "spa-item:1", BlockedVisible, "spa-item:0", "spa-item:1",
         BlockedVisible, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        board.clear();
        board.put(A, each.dragged, each.draggedCover);
        board.put(B, each.target, each.targetCover);
        board.drop(A, B);
        EXPECT_EQ(board.at(A), each.atStart);
        EXPECT_EQ(board.at(B), each.atTarget);
        EXPECT_EQ(board.content(B)->blockingLayers, each.coverAtTarget);
        // 21 is the number of empty cells on the cleared board, so the difference is the number of
        // items now on it.
        EXPECT_EQ(21 - board.mechanics().countEmptyCellsOnTable(), each.items);
    }
}

// The sources are an empty cell and one off the board's edge, then a good source is dropped on
// targets that cannot take it. The single item must neither move nor double, and storing an empty
// cell must not add an entry.
TEST_F(MovesTest, DropsFromNothingOrOntoCloudsChangeNothing) {
    board.put(B, "spa-item:0");
    board.drop(A, B);
    board.drop({-1, 2, 0}, B);
    store(A);
    board.drop(B, {0, 0, 0});
    board.drop(B, {9, 3, 0});
    EXPECT_EQ(board.at(B), "spa-item:0");
    EXPECT_EQ(board.count("spa-item:0"), 1);
    EXPECT_TRUE(board.table().inventory.empty());
}

TEST_F(MovesTest, AnEmptiedGeneratorWaitsForItsWholeBatchAlsoWhileAway) {
    // Five items in three hours.
    const MergeCellContent& generator = board.put(B, "shoes-creator:3");
    board.use(B);
    EXPECT_FALSE(generator.timeConstraintInfo);
    // 180 minutes for five items make 36 minutes for one, so the item just taken is back.
    pass(36 * MINUTE + 1);
    EXPECT_EQ(generator.remainingItems, 5);

    EnergyManager::Instance().calculateEnergyMetrics();
    const int energyBefore = energy();
    // The sixth tap finds the generator empty: it gives nothing and costs no energy. With the item
    // from the first tap, that makes six on the board and five energy spent.
    board.use(B, 6);
    EXPECT_EQ(board.count("shoe-box-item:0"), 6);
    EXPECT_EQ(energy(), energyBefore - 5);
    ASSERT_TRUE(generator.timeConstraintInfo);
    // Once emptied, the generator waits the 180 minutes of a whole batch, not the 36 of one item.
    EXPECT_EQ(generator.timeConstraintInfo->timeTo, BackendTime::Now() + 180 * MINUTE);

    // One minute short of the wait a tap still gives nothing.
    pass(179 * MINUTE);
    board.use(B);
    EXPECT_EQ(board.count("shoe-box-item:0"), 6);
    pass(600 * MINUTE);
    // Several waits' worth of time has passed at once, yet the batch fills to 5 and not beyond.
    EXPECT_EQ(generator.remainingItems, 5);
    // A span whose start and end coincide counts as complete, where a plain division would be zero
    // by zero.
    EXPECT_EQ((TimeConstraintInfo{BackendTime::Now(), BackendTime::Now()}).getPercents(), 1);
}

TEST_F(MovesTest, LimitedProducersLeaveOrFallBackAndOthersFillTheirNeighbours) {
    board.put(B, "shoe-box-item:2");
    // The fifth item uses the box up, and it leaves the board.
    board.use(B, 5);
    EXPECT_EQ(board.count("shoes-item:0"), 5);
    EXPECT_EQ(board.count("shoe-box-item:2"), 0);

    board.put(A, "sunglasses-creator:2");
    board.use(A);
    // This producer is not removed after its use but drops one level, from 2 to 1.
    EXPECT_EQ(board.at(A), "sunglasses-creator:1");

    // Putting the item down is enough: the jam appears without a tap.
    board.put(C, "fruits-item:2");
    EXPECT_EQ(board.count("jam-item:0"), 1);
}

TEST_F(MovesTest, OneChestOpensAtATimeAndGivesNothingEarly) {
    const MergeCellContent& first = board.put(A, "chest-gift-makeupspa-creator:1");
    board.put(C, "chest-gift-makeupspa-creator:1");
    board.select(A);
    EXPECT_TRUE(board.mechanics().openChest());
    board.select(C);
    EXPECT_FALSE(board.mechanics().openChest());

    // Stops one minute before the end to show that the items come together at the end and not one
    // by one during the wait.
    pass(first.item->productionBatchRespawn - MINUTE);
    EXPECT_EQ(first.remainingItems, 0);
    pass(MINUTE);
    EXPECT_EQ(first.remainingItems, first.item->productionItemsInBatch);
    board.use(A);
    EXPECT_EQ(first.remainingItems, first.item->productionItemsInBatch - 1);
    // The first chest's wait is over, so it no longer keeps the second from opening.
    board.select(C);
    EXPECT_TRUE(board.mechanics().openChest());
}

TEST_F(MovesTest, ATapThatProducesCollectsOrOpensAChestEndsOneMove) {
    // The id changes when the main board is saved, so a change of id stands for one save.
    const auto revision = [](const MergePlayer& player) {
        return MergeEntitiesExtensions::getTable(player, MergeTablesManager::MAIN_TABLE_ID)
            ->revisionId;
    };
    ManualSubjectContext context;
    std::vector<Guid> revisions;
    LocalApi::Instance().playerUpdate.subscribe(
        context,
        [&](const Ref<MergePlayer>& player) {
            // The list is empty until the loop seeds it, so updates from setting up the first case
            // are ignored. An update that leaves the board's id alone adds nothing.
            if (!revisions.empty() && revisions.back() != revision(*player)) {
                revisions.push_back(revision(*player));
            }
        },
        SKIP_INITIAL);
    struct Case {
        const char* tapped;
        const char* left;
    };
    const Case cases[] = {
        {"shoes-creator:3", "shoes-creator:3"},
        {"xp-item:1", ""},
        {"chest-gift-makeupspa-creator:1", "chest-gift-makeupspa-creator:1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tapped);
        board.clear();
        board.put(B, each.tapped);
        // Seeded after the set-up, which drops the saves made by clear() and put(). One save by
        // the tap then makes two entries; a second save would make three.
        revisions.assign(1, revision(*LocalApi::Instance().currentPlayer()));
        board.use(B);
        EXPECT_EQ(board.at(B), each.left);
        EXPECT_EQ(revisions.size(), 2U) << "the board is saved once";
    }
}

TEST_F(MovesTest, ABubbleBurstsIntoACoinUnlessPausedOrOpened) {
    for (const Point point : {A, B, C}) {
        board.put(point, "spa-item:2", VideoBubble);
    }
    // The three bubbles start together and part ways here: A runs on, B is paused and C is opened.
    board.select(B);
    board.mechanics().performBubbleAction(MergeBubbleAction::PauseTimer);
    board.select(C);
    board.mechanics().performBubbleAction(MergeBubbleAction::UnlockBubble);
    pass(MINUTE + 1);
    EXPECT_EQ(board.at(A), "coins-item:0");
    EXPECT_EQ(board.content(B)->blockingLayers, VideoBubble);
    EXPECT_EQ(board.content(C)->blockingLayers, None);

    board.select(B);
    board.mechanics().performBubbleAction(MergeBubbleAction::ResumeTimer);
    // B was paused before time moved, so its whole minute is still left after resuming: it holds
    // one second before the end and bursts at the end.
    pass(MINUTE - 1000);
    EXPECT_EQ(board.at(B), "spa-item:2");
    pass(1000);
    EXPECT_EQ(board.at(B), "coins-item:0");
}

TEST_F(MovesTest, BoostersSplitChargeAndCopy) {
    const auto boost = [&](const char* group, const char* target) {
        const MergeItems& levels = ItemsList::Instance().getGroup(group)->items;
        board.clear();
        // Takes the last level of the booster's group.
        board.put(A, levels.back()->serializeId());
        board.put(B, target);
        board.drop(A, B);
    };
    boost("booster-split-item", "makeup-item:3");
    // One item of level 3 is split into three of level 2.
    EXPECT_EQ(board.count("makeup-item:2"), 3);
    boost("booster-supercharger-item", "shoes-creator:3");
    // The charge comes on top of the generator's own five items.
    EXPECT_EQ(board.content(B)->remainingItems, 10);
    boost("booster-duplicate-item", "makeup-item:3");
    EXPECT_EQ(board.count("makeup-item:3"), 2);
    EXPECT_EQ(board.at(A), "");

    // This target produces nothing, so the booster is refused. A booster that was used, or an
    // ordinary drop on an unlike item, would have left A empty.
    boost("booster-supercharger-item", "makeup-item:3");
    EXPECT_NE(board.at(A), "");
}

TEST_F(MovesTest, TheSledAlwaysWishesForTwoItemsAndFollowsTheGenerators) {
    const auto wishedGroups = [&] {
        Ids groups;
        for (const MergeItemRequirement& wish : board.content(B)->requiredItems) {
            groups.push_back(wish.item()->groupId);
        }
        return groups;
    };
    board.put(B, "christmas-mixer:0");
    board.select(B);
    // One draw could have two wishes by luck, so the reroll is repeated.
    for (int i = 0; i < 20; ++i) {
        board.mechanics().rerollMixerItem();
        ASSERT_EQ(wishedGroups().size(), 2u);
    }

    // The new generator replaces the wishes drawn so far with ones from the groups it can lead to.
    board.put(C, "makeupspa-creator:3");
    EXPECT_THAT(wishedGroups(), testing::Each(testing::AnyOf("makeup-item", "spa-item")));
    const auto wishes = [&] {
        Ids ids;
        for (const MergeItemRequirement& wish : board.content(B)->requiredItems) {
            ids.push_back(wish.mergeItemSerializationId);
        }
        return ids;
    };
    const Ids drawn = wishes();
    board.put(A, "clothes-creator:2");
    EXPECT_EQ(wishes(), drawn) << "a list that the generators can make is kept";
    const MergeCellContent& saved = *mainBoard().lastTable().value()->getCell(B)->content;
    // The wishes drawn on the board must also be the ones in the player's saved table, or a reload
    // would show others.
    EXPECT_TRUE(saved.hasSameState(*board.content(B)));

    // Copied, as the drop below changes the list it comes from.
    const std::string wish = board.content(B)->requiredItems[0].mergeItemSerializationId;
    board.put(A, wish);
    board.drop(A, B);
    // The dropped item is consumed by the wish and does not stay on the board.
    EXPECT_EQ(board.count(wish), 0);
    EXPECT_TRUE(board.content(B)->requiredItems[0].isRequirementComplete());
}

TEST_F(MovesTest, ASaleCanBeUndoneUntilTheNextMove) {
    const int before = coins();
    const auto sell = [&] {
        board.select(A);
        board.mechanics().sellActiveItem();
    };
    board.put(A, "makeup-item:5");
    sell();
    EXPECT_EQ(coins(), before + itemOf("makeup-item:5").sellPrice);
    // With a sale price of zero the check above would pass for a sale that pays nothing.
    EXPECT_GT(coins(), before);
    board.mechanics().undoSoldItem();
    EXPECT_EQ(board.at(A), "makeup-item:5");
    EXPECT_EQ(coins(), before);

    sell();
    // Putting down another item counts as the next move, after which the undo has no effect.
    board.put(B, "spa-item:0");
    board.mechanics().undoSoldItem();
    EXPECT_EQ(board.at(A), "");
}

TEST_F(MovesTest, TheInventoryGivesBackTheVeryContentThatWasTapped) {
    board.put(A, "shoes-creator:3");
    board.put(B, "shoes-creator:3");
    // Leaves this generator with 3 of its 5 items, which tells it apart from its twin at A.
    board.use(B, 2);
    board.put(C, "spa-item:0");
    for (const Point point : {A, B, C}) {
        store(point);
    }
    // The three items have filled the inventory, so a fourth is refused and stays on its cell.
    board.put(C, "spa-item:1");
    store(C);
    EXPECT_EQ(board.at(C), "spa-item:1");

    const auto& stored = board.mechanics().inventoryController().itemsInInventory();
    // Holding a Ref keeps the content alive after it has left the inventory, so the second return
    // below can still name it.
    const Ref<MergeCellContent> used = stored.value().at(1);
    ASSERT_EQ(used->remainingItems, 3);
    EXPECT_TRUE(board.mechanics().returnItemToTable(*used));
    // A search by id would have taken the first "shoes-creator:3"; the one left behind must be the
    // untouched one with 5 items.
    EXPECT_EQ(idsOf(stored.value()), (Ids{"shoes-creator:3", "spa-item:0"}));
    EXPECT_EQ(stored.value()[0]->remainingItems, 5);
    // The content is no longer in the inventory, and returning it again must not make a copy.
    EXPECT_FALSE(board.mechanics().returnItemToTable(*used));
    EXPECT_EQ(board.count("shoes-creator:3"), 1);
}

TEST_F(MovesTest, CloudsWaitForTheirLevelAndStairsCarryItemsUp) {
    constexpr Point STAIRS{6, 7, 0};
    board.put({3, 0, 0}, "spa-item:0");
    board.unlockClouds();
    // The level is still too low, so the cloud stays and the item under it does not count.
    EXPECT_EQ(mainBoard().getItemsAmount("spa-item:0"), 0);

    setPlayerLevel(20);
    board.unlockClouds();
    board.mechanics().onMoveMade();
    EXPECT_EQ(mainBoard().getItemsAmount("spa-item:0"), 1);
    board.drop({3, 0, 0}, STAIRS);
    // The item does not stay on the stairs' cell but arrives at a cell whose third coordinate is
    // 1.
    EXPECT_EQ(board.at({1, 7, 1}), "spa-item:0");

    // With the area at the top filled, the stairs have nowhere to carry the next item, so it stays
    // at A.
    for (const Point point : getPointsInArea({1, 7, 1}, {3, 2})) {
        board.put(point, "spa-item:0");
    }
    board.put(A, "spa-item:1");
    board.drop(A, STAIRS);
    EXPECT_EQ(board.at(A), "spa-item:1");
}

TEST_F(MovesTest, TheHintPairsAFreeItemWithItsNearestEqual) {
    const MergeGameState& state = board.mechanics().gameState;
    board.put(A, "hats-item:0", BlockedVisible);
    board.put(C, "hats-item:0", BlockedVisible);
    // Two equal items that are both blocked cannot be brought together, so there is no hint.
    EXPECT_FALSE(state.hintA);
    board.put({5, 4, 0}, "hats-item:0");
    EXPECT_EQ(state.hintA, (Point{5, 4, 0}));
    // C is one cell away from the free item and A is five columns away; the free one is the item
    // to drag.
    EXPECT_EQ(state.hintB, C);
}

} // namespace

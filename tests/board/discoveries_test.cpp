/*
 * Covers the discovery of items and what hangs on it: worths in the catalog, known states, the
 * generator behind a placeholder chest and the handing out of free items. A discovery comes either
 * from an item put on the board or straight from addKnownItems(). The tests go through sync and
 * log-in where a state has to survive them or has to be gone after them.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "backend/transport/api_v2.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/discoveries/discovery_actions.h"
#include "catalog/items_list.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

namespace {

using Ids = std::vector<std::string>;
using DiscoveriesTest = LoadedGameTest;

auto allWorths() {
    // The walk follows the catalog's own order, so two results can be compared place by place. The
    // floats must match exactly: a log-in that multiplied the worths once more would show.
    std::vector<std::tuple<float, int, int, bool>> worths;
    for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
        for (const MergeItem* item : group.items) {
            worths.emplace_back(item->rarity, item->purchasePrice, item->sellPrice,
                                item->prohibitSelling);
        }
    }
    return worths;
}

TEST_F(DiscoveriesTest, WorthRisesAlongAChainAndIsTheSameAfterEveryLogIn) {
    EXPECT_FLOAT_EQ(itemOf("makeupspa-creator:0").rarity, 30);
    // Two levels up means two factors: 30 * 1.99 * 1.98, about 118.2.
    EXPECT_FLOAT_EQ(itemOf("makeupspa-creator:2").rarity, 30 * 1.99f * 1.98f);
    for (int level = 1; level < 10; ++level) {
        const ItemsList& catalog = ItemsList::Instance();
        EXPECT_GT(catalog.getItem("makeup-item", level)->sellPrice,
                  catalog.getItem("makeup-item", level - 1)->sellPrice);
    }
    const auto first = allWorths();
    logInAgain();
    EXPECT_EQ(allWorths(), first);
    // Creating another manager must leave the shared catalog's worths as they are too.
    makeRef<DiscoveriesManager>();
    EXPECT_EQ(allWorths(), first);
}

TEST_F(DiscoveriesTest, DiscoveriesAreSavedAndEndWithTheProgress) {
    const auto state = [](const char* id) {
        return DiscoveriesManager::Instance().getKnownState(itemOf(id));
    };
    OpenBoard().put({3, 3, 0}, "hats-item:4");
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_EQ(state("hats-item:4"), KnownItemState::KnownItem);
    // The level right after the highest one found counts as next; the one beyond it stays unknown.
    EXPECT_EQ(state("hats-item:5"), KnownItemState::NextKnownItem);
    EXPECT_EQ(state("hats-item:6"), KnownItemState::NotKnown);

    ASSERT_TRUE(await(ApiV2::Instance().resetProgress()));
    // Progress is reset on both sides before the log-in, so that neither copy can bring the
    // discovery back.
    LocalApi::Instance().resetProgress();
    logInAgain();
    EXPECT_EQ(state("hats-item:4"), KnownItemState::NotKnown);
}

TEST_F(DiscoveriesTest, TheNextChestIsThatOfTheGeneratorFoundLast) {
    // The rows build on each other, as the discoveries stay. The third finds a higher level of the
    // first row's generator, yet the chest remains that of the furniture: another level does not
    // make a generator the latest.
    const std::pair<const char*, const char*> chestAfter[] = {
        {"makeupspa-creator:3", "chest-gift-makeupspa-creator:0"},
        {"furniture-creator:3", "chest-gift-furniture:0"},
        {"makeupspa-creator:4", "chest-gift-furniture:0"},
    };
    for (const auto& [found, chest] : chestAfter) {
        DiscoveriesManager::Instance().addKnownItems({&itemOf(found)});
        EXPECT_EQ(PlaceholderReplaceLogic().tryReplaceSerializeId("next-generator-chest:0"), chest);
    }
}

TEST_F(DiscoveriesTest, FreeItemsComeThreeAtATimeAndNoneIsLost) {
    PendingFreeItems granted;
    for (const char* id : {"spa-item:0", "gone:0", "spa-item:1", "spa-item:2", "spa-item:3"}) {
        granted.items.push_back({id, 1});
    }
    ApiPendingActions::Instance().addAction(makeRef<PendingFreeItemsSave>(granted));
    DiscoveriesManager::Instance().giveFreePendingItems();
    // "gone:0" is passed over without taking one of the three places, so "spa-item:2" still comes
    // in this round.
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()),
              (Ids{"spa-item:0", "spa-item:1", "spa-item:2"}));
    ASSERT_TRUE(sync());
    DiscoveriesManager::Instance().giveFreePendingItems();
    // Three from the first round and "spa-item:3" from the second; the list of five is then empty.
    EXPECT_EQ(mainBoard().pendingContent().value().size(), 4u);
    EXPECT_TRUE(LocalApi::Instance().currentPlayer()->pendingFreeItems->items.empty());
}

} // namespace

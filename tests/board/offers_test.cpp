/*
 * Covers the flash sale, the demand it can draw on, and the offers for items that the tasks lack.
 * A sale is generated from the generators on the board, so most sale tests put some there first.
 * Buying, refreshing and logging in then work on the same stored offer, and bought items arrive as
 * the main board's pending content. The demand tests need no such set-up, as they follow the
 * player's current tasks.
 */
#include "backend/pending/api_pending_actions.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/offers/merge_demand_manager.h"
#include "board/offers/offer_actions.h"
#include "core/json/json.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/lists.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

namespace {

using Currency = MergeOfferItem::Currency;

class FlashSaleTest : public LoadedGameTest {
protected:
    static FlashSaleControllerBase& sale() {
        return *MergeDemandManager::Instance().flashSaleController();
    }

    /// Enough for an offer, whatever the tasks ask for.
    static void ownGenerators() {
        OpenBoard board;
        board.clear();
        board.put({0, 2, 0}, "makeupspa-creator:3");
        board.put({1, 2, 0}, "clothes-creator:4");
        board.put({2, 2, 0}, "jewelry-creator:2");
    }
};

TEST_F(FlashSaleTest, ASlotSellsItsUnitsForCrystalsAndTheSaleOutlivesALogIn) {
    ownGenerators();
    ASSERT_TRUE(sale().generateOffer());
    // While an offer stands, a plain call does not replace it.
    EXPECT_FALSE(sale().generateOffer());
    ASSERT_TRUE(sync());
    logInAgain();

    // A copy, so that the slot below stays valid and unchanged while the purchase alters the
    // stored offer.
    const MergeStoreOffer offer = sale().lastOffer().value().value();
    ASSERT_EQ(offer.offers.size(), 6u);
    const MergeOfferItem& slot = offer.offers.back();
    ASSERT_EQ(slot.currency, Currency::Crystals);
    CrystalsManager& crystals = CrystalsManager::Instance();
    // Sets the balance to exactly one price, whatever it was: with 80 crystals and a price of 50
    // it adds -30. The purchase must then end at 0.
    crystals.cheatAddCrystals(slot.price - crystals.crystals().value());
    EXPECT_TRUE(sale().buyOfferItem(slot.placement, slot, {}));
    EXPECT_FALSE(sale().buyOfferItem(slot.placement, slot, {}));
    EXPECT_EQ(crystals.crystals().value(), 0);
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()),
              std::vector{slot.itemQuantity.mergeItemSerializationId});
}

// A purchase takes from the first slot that sells the item, so a second slot of it would sell for
// the first. Too few demanded items fill the offer from the generators' products, which overlap.
TEST_F(FlashSaleTest, AnOfferSellsEachItemInOneSlotOnly) {
    setPlayerLevel(6);
    OpenBoard().put({2, 3, 0}, "makeupspa-creator:4");
    // The content of an offer varies, so many are made to let a repeated item show up.
    for (int offer = 0; offer < 30; ++offer) {
        // The argument makes a new offer replace the standing one.
        ASSERT_TRUE(sale().generateOffer(true));
        std::vector<std::string> ids;
        for (const MergeOfferItem& slot : sale().lastOffer().value()->offers) {
            ids.push_back(slot.itemQuantity.mergeItemSerializationId);
        }
        // adjacent_find compares neighbours, so equal ids have to be brought together first.
        std::ranges::sort(ids);
        EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end()) << testing::PrintToString(ids);
    }
}

TEST_F(FlashSaleTest, OnlyARefreshThatSucceedsRaisesThePriceAndTimeLowersIt) {
    ownGenerators();
    ASSERT_TRUE(sale().generateOffer());
    // The price doubles with each refresh that succeeds, and is read before the refresh that
    // raises it.
    for (const int price : {10, 20, 40}) {
        EXPECT_EQ(sale().getRefreshSaleCrystalsPrice(), price);
        EXPECT_TRUE(sale().refreshSale());
    }
    skipTime(MergeItem::hours(24) + 1);
    sale().updateTime();
    // A day takes the price down, but not back to the opening 10.
    EXPECT_EQ(sale().getRefreshSaleCrystalsPrice(), 20);

    // Without generators no offer can be made, so the refresh fails and must leave the price
    // alone.
    OpenBoard().clear();
    EXPECT_FALSE(sale().refreshSale());
    EXPECT_EQ(sale().getRefreshSaleCrystalsPrice(), 20);
}

TEST_F(FlashSaleTest, AVideoThatOutlastsItsOfferPaysAndLeavesTheNextOfferAlone) {
    ownGenerators();
    ASSERT_TRUE(sale().generateOffer());
    MergeStoreOffer offer = *sale().storeOffer();
    MergeOfferItem& slot = offer.offers.front();
    slot.currency = Currency::Video;
    // The edited copy has to be stored as the current offer first, or the purchase would not find
    // a video slot there.
    ApiPendingActions::Instance().addAction(makeRef<StoreOfferSaveAction>(offer));
    runFor(3);
    sale().buyOfferItem(slot.placement, slot, {});
    runFor(1);
    // The offer is replaced while the video is still running; the empty pending content below
    // shows that it has not paid yet.
    ASSERT_TRUE(sale().refreshSale());
    // The whole offer is kept as text, so a unit taken from any slot of the new offer would show.
    const std::string next = sale().storeOffer()->toJSON().ToString();
    ASSERT_TRUE(mainBoard().pendingContent().value().empty());

    runFor(20);
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()),
              std::vector{slot.itemQuantity.mergeItemSerializationId});
    EXPECT_EQ(sale().storeOffer()->toJSON().ToString(), next);
}

using DemandTest = LoadedGameTest;

TEST_F(DemandTest, FollowsTheTasksDownTheChainAndTheBoardAfterALogIn) {
    const auto demandFor = [](const char* id) {
        const MergeDemand demand = MergeDemandManager::Instance().getMainTasksDemand();
        return demand.groupDemands.find("makeup-item")->itemDemands.find(&itemOf(id))->demand;
    };
    // The first task asks for one "makeup-item:2".
    EXPECT_EQ(demandFor("makeup-item:2"), 1);
    // Each level takes two items of the one below: one of level 2 needs two of level 1 or four of
    // level 0.
    EXPECT_EQ(demandFor("makeup-item:0"), 4);
    logInAgain();
    EXPECT_EQ(demandFor("makeup-item:1"), 2);
    OpenBoard().put({3, 3, 0}, "makeup-item:2");
    // The finished item on the board meets the task, so the demand for its parts falls to nothing.
    EXPECT_EQ(demandFor("makeup-item:1"), 0);
}

TEST_F(DemandTest, ARareItemThatATaskLacksIsOfferedOnceForTenMinutes) {
    setPlayerLevel(40);
    BoardTaskItemOfferManager& manager = BoardTaskItemOfferManager::Instance();
    // A copy, as the refreshes below change the manager's own list.
    const auto offers = manager.activeItemOffers().value();
    ASSERT_FALSE(offers.empty());
    EXPECT_GT(itemOf(offers[0].itemId).rarity, 30);
    // Goes to 100 ms before the end of the offer's ten minutes, counted from its own start. The
    // next 100 ms end it.
    skipTime(offers[0].startTime.timeSince(BackendTime::Now()) + MergeItem::minutes(10) - 100);
    manager.refreshItemOffers();
    EXPECT_TRUE(Lists::contains(manager.activeItemOffers().value(), offers[0]));
    skipTime(100);
    manager.refreshItemOffers();
    EXPECT_FALSE(Lists::contains(manager.activeItemOffers().value(), offers[0]));
}

} // namespace

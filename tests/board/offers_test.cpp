#include "board/offers/merge_demand_manager.h"
#include "economy/wallet/wallet_managers.h"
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
    EXPECT_FALSE(sale().generateOffer());
    ASSERT_TRUE(sync());
    logInAgain();

    const MergeStoreOffer offer = sale().lastOffer().value().value();
    ASSERT_EQ(offer.offers.size(), 6u);
    const MergeOfferItem& slot = offer.offers.back();
    ASSERT_EQ(slot.currency, Currency::Crystals);
    CrystalsManager& crystals = CrystalsManager::Instance();
    crystals.cheatAddCrystals(slot.price - crystals.crystals().value());
    EXPECT_TRUE(sale().buyOfferItem(slot.placement, slot, {}));
    EXPECT_FALSE(sale().buyOfferItem(slot.placement, slot, {}));
    EXPECT_EQ(crystals.crystals().value(), 0);
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()),
              std::vector{slot.itemQuantity.mergeItemSerializationId});
}

TEST_F(FlashSaleTest, OnlyARefreshThatSucceedsRaisesThePriceAndTimeLowersIt) {
    ownGenerators();
    ASSERT_TRUE(sale().generateOffer());
    for (const int price : {10, 20, 40}) {
        EXPECT_EQ(sale().getRefreshSaleCrystalsPrice(), price);
        EXPECT_TRUE(sale().refreshSale());
    }
    skipTime(MergeItem::hours(24) + 1);
    sale().updateTime();
    EXPECT_EQ(sale().getRefreshSaleCrystalsPrice(), 20);

    OpenBoard().clear();
    EXPECT_FALSE(sale().refreshSale());
    EXPECT_EQ(sale().getRefreshSaleCrystalsPrice(), 20);
}

} // namespace

#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "board/model/merge_cell_content.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "platform/base/lists.h"
#include "platform/stand_ins/stand_ins.h"
#include "sales/sale_actions.h"
#include "sales/sale_manager.h"
#include "sales/vip/vip_manager.h"
#include "sales/vip/vip_sale.h"
#include "services/store/subscriptions_core_manager.h"
#include "support/loaded_game.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

class VipTest : public LoadedGameTest {
protected:
    static Ref<IMergeTableController> mainBoard() {
        return MergeTablesManager::Instance().getMainTableController();
    }
    static MergeInventoryController& inventory() { return mainBoard()->inventoryController(); }
    static int capacity() { return inventory().currentCapacity().value(); }
    static bool isVip() { return VipManager::Instance().isVipActive().value(); }
    static int maxEnergy() { return EnergyManager::Instance().maxEnergy().value(); }
    static int stroke() { return Api::Instance().currentPlayer()->profile.stroke; }

    // The store's answer has to be set before the purchase is awaited. A purchase that fails
    // returns at once without syncing, so true means both steps went through.
    bool buyWeek() {
        StandIns::setAnswer("store", "ok");
        SubscriptionsCoreManager& subscriptions = SubscriptionsCoreManager::Instance();
        const bool bought = await(subscriptions.buySubscriptionAsync(
                                      subscriptions.getSubscription("subscriptionvip"), ""))
                                .success;
        return bought && sync();
    }

    // Puts in one item per slot, lent slots included, which leaves more items than the inventory
    // can hold once the subscription lapses.
    void fillInventory() {
        const MergeItem* item = ItemsList::Instance().getItem("spa-item", 0);
        for (int i = 0; i < capacity(); ++i) {
            inventory().addItem(*mainBoard()->lastTable().value(), MergeCellContent(item));
        }
    }
};

TEST_F(VipTest, TheSubscriptionLendsItsBenefitsUntilItLapses) {
    // Slots, energy and price are noted before the purchase, so the test checks differences and
    // does not depend on the loaded player's own numbers.
    const int slots = capacity();
    const int energy = maxEnergy();
    ASSERT_FALSE(isVip());
    const int priceBefore = inventory().getNextSlotPrice();

    ASSERT_TRUE(buyWeek());
    EXPECT_TRUE(isVip());
    EXPECT_EQ(capacity(), slots + 5);
    EXPECT_EQ(maxEnergy(), energy + 50);
    // The amount itself stands at the raised maximum, not just the limit.
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value(), energy + 50);
    EXPECT_EQ(stroke(), 1);
    EXPECT_TRUE(MonetizationManager::Instance().isAdsDisabled());
    // The lent slots neither count against the maximum nor raise the price.
    EXPECT_TRUE(inventory().canUpgrade());
    EXPECT_EQ(inventory().getNextSlotPrice(), priceBefore);
    const std::optional<VipInfo>& saved = Api::Instance().currentPlayer()->coreData.vipInfo->info;
    ASSERT_TRUE(saved);
    // The number of lent slots is saved with the player, apart from the capacity the player owns.
    EXPECT_EQ(saved->inventorySlotsAdded, 5);

    // Another log-in while it runs changes nothing.
    logInAgain();
    ASSERT_TRUE(sync());
    EXPECT_TRUE(isVip());
    EXPECT_EQ(capacity(), slots + 5);

    // Filled while the five extra slots are still there, or nothing would be left over when they
    // go.
    fillInventory();
    ASSERT_TRUE(sync());
    // The three-day trial, and the week after it, are over.
    skipTime(TimeUtilsMS::days(11));
    logInAgain();
    ASSERT_TRUE(sync());
    EXPECT_FALSE(isVip());
    EXPECT_EQ(capacity(), slots);
    EXPECT_EQ(maxEnergy(), energy);
    EXPECT_EQ(stroke(), 0);
    // The items from the five lent slots are not lost: they wait as pending content of the main
    // board.
    EXPECT_EQ(Lists::count(mainBoard()->pendingContent().value()), 5);
    // The VIP part of the record stays and its info is emptied, so a lapsed subscription reads as
    // none.
    EXPECT_FALSE(Api::Instance().currentPlayer()->coreData.vipInfo->info);
}

TEST_F(VipTest, TheSaleWaitsForLevelSevenAndABoardTaskAndComesOnceADay) {
    const auto sale = makeRef<VipSaleInfo>();
    setPlayerLevel(7);
    ASSERT_TRUE(sync());
    // Level seven alone does not open the sale; a finished board task is needed too.
    EXPECT_FALSE(sale->canStart());

    TaskManager& tasks = TaskManager::Instance();
    // As the board does once a task of the main line is handed in.
    tasks.onTaskFinished.emit(Ref<ITask>(tasks.mainTasks()->activeLevelTasks().value().at(0)));
    EXPECT_TRUE(sale->anyBoardTaskCompleted());
    EXPECT_TRUE(sale->canStart());
    // The level is looked at on each call, so falling to six closes the sale again although the
    // task still counts.
    setPlayerLevel(6);
    ASSERT_TRUE(sync());
    EXPECT_FALSE(sale->canStart());
    setPlayerLevel(7);
    ASSERT_TRUE(sync());

    // It ran out a moment ago.
    SaleHistory history = *Api::Instance().currentPlayer()->ongoingEvents.salesHistory;
    // An end at this very moment belongs to today and bars the sale. A day later the same entry
    // belongs to yesterday, and the sale may return.
    history.saleHistoryInfo.push_back(
        {.saleId = VipSaleInfo::SALE_ID, .timeSaleFinished = BackendTime::BackendNow()});
    ApiPendingActions::Instance().addAction(makeRef<UpdateSaleHistoryAction>(std::move(history)));
    EXPECT_FALSE(sale->canStart());
    skipTime(TimeUtilsMS::days(1));
    EXPECT_TRUE(sale->canStart());
    ASSERT_TRUE(buyWeek());
    // The history would allow the sale now; it is the running subscription that bars it.
    EXPECT_FALSE(sale->canStart());
}

TEST_F(VipTest, TheSaleComesBackFromTheNextMidnightHoweverLongThePlayerWasAway) {
    const auto sale = makeRef<VipSaleInfo>();
    setPlayerLevel(7);
    TaskManager& tasks = TaskManager::Instance();
    tasks.onTaskFinished.emit(Ref<ITask>(tasks.mainTasks()->activeLevelTasks().value().at(0)));
    ASSERT_TRUE(sync());
    // Takes out the sale's earlier entry before adding the new one, so each case is decided by a
    // single end time and not by what the case before it left.
    const auto endedAt = [](BackendTime time) {
        SaleHistory history = *Api::Instance().currentPlayer()->ongoingEvents.salesHistory;
        std::erase_if(history.saleHistoryInfo, [](const SaleHistoryInfo& entry) {
            return entry.saleId == VipSaleInfo::SALE_ID;
        });
        history.saleHistoryInfo.push_back(
            {.saleId = VipSaleInfo::SALE_ID, .timeSaleFinished = time});
        ApiPendingActions::Instance().addAction(
            makeRef<UpdateSaleHistoryAction>(std::move(history)));
    };
    // Today's midnight, whenever the test runs: the day before ends a millisecond earlier.
    const BackendTime midnight = BackendTime::deviceNextDayTime() - TimeUtilsMS::days(1);
    // Midnight itself already counts as today, so an end there bars the sale and one a millisecond
    // earlier does not. The end 400 days back shows that a long absence does no harm.
    const struct {
        BackendTime ended;
        bool mayStart;
    } cases[] = {
        {BackendTime::BackendNow(), false},
        {midnight, false},
        {midnight - 1, true},
        {BackendTime::BackendNow() - TimeUtilsMS::days(400), true},
    };
    for (const auto& [ended, mayStart] : cases) {
        endedAt(ended);
        EXPECT_EQ(sale->canStart(), mayStart) << ended.timeSince(midnight);
    }
}

} // namespace

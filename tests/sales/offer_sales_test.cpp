/*
 * Checks which offers a payment total brings and when each special sale may start: by story
 * milestones, player level, board or calendar. Most tests go through runOnce, which tries to start
 * a sale and ends it at once, so a sequence of calls shows both the product and the refusals. Sale
 * history, finished tasks and the clock carry over from one call to the next within a test, so the
 * steps cannot be reordered.
 */
#include "analytics/session_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "core/text/time_utils.h"
#include "economy/payments/price_list.h"
#include "economy/wallet/balances_manager.h"
#include "platform/base/clock.h"
#include "sales/incremental_offer_sales.h"
#include "sales/item_pack_sales.h"
#include "sales/other_offer_sales.h"
#include "sales/sale_manager.h"
#include "support/loaded_game.h"
#include "tournament/tournament_sale.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Reports the task through the queue of pending actions, as done, without playing it; a later sync
// sends the queue to the server.
void markDone(const EpisodeTaskId& task) {
    ApiPendingActions::Instance().addAction(
        makeRef<ApproveTaskAction>(task, CompletedTask::ServerId_Done, false));
}

/// The children of the offers of the group that holds the total.
std::vector<std::string> offersFor(const PayerOffers& table, int total) {
    std::vector<std::string> children;
    // A total that no group holds gives an empty list.
    if (const PayerGroup* group = table.getPayerGroupByPaymentsSum(total)) {
        for (const DailyOffer& offer : group->offers) {
            children.push_back(offer.productId->childProductId.value_or(""));
        }
    }
    return children;
}

using OfferTablesTest = LoadedGameTest;

TEST_F(OfferTablesTest, APaymentTotalFindsTheFirstGroupThatHoldsIt) {
    const PayerOffers milestones = MilestoneSaleData::create();
    const PayerOffers slots = InventorySlotsSaleData::create();
    const PayerOffers tournament = tournamentSaleData();
    const auto m = [](int n) { return "special_milestone_offer_" + std::to_string(n); };
    const auto s = [](int n) { return "inventory_slots_offer_" + std::to_string(n); };
    const auto t = [](int n) { return "tournament_sale_offer_" + std::to_string(n); };
    struct Case {
        int total;
        std::vector<std::string> milestone, slots, tournament;
    };
    // Each table has its own limits. A total of 5 already moves the tournament to its second offer
    // while the other two stay on their first group, and 50 and 51 lie on either side of a limit
    // for milestones and slots but not for the tournament.
    const Case cases[] = {
        {0, {m(1), m(2)}, {s(1)}, {t(1)}},  {5, {m(1), m(2)}, {s(1)}, {t(2)}},
        {12, {m(3), m(4)}, {s(3)}, {t(3)}}, {50, {m(4), m(5)}, {s(4)}, {t(3)}},
        {51, {m(5), m(6)}, {s(5)}, {t(3)}}, {5000, {m(5), m(6)}, {s(5)}, {t(3)}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(offersFor(milestones, each.total), each.milestone) << each.total;
        EXPECT_EQ(offersFor(slots, each.total), each.slots) << each.total;
        EXPECT_EQ(offersFor(tournament, each.total), each.tournament) << each.total;
    }
}

TEST(ChristmasCurrencyOfferTest, TheChristmasBagGrowsAsTheEventEnds) {
    // Exactly two days left still belongs to the first stage; the last stage holds down to zero.
    const std::pair<float, int> stages[] = {{2.5f, 0}, {2.0f, 0}, {1.5f, 1}, {0.5f, 2}, {0, 2}};
    for (const auto& [daysLeft, stage] : stages) {
        EXPECT_EQ(ChristmasCurrencySaleInfo::stageForDaysLeft(daysLeft), stage) << daysLeft;
    }
}

class OfferSalesTest : public LoadedGameTest {
protected:
    static SaleManager& sales() { return SaleManager::Instance(); }

    /// Starts the sale if it may start now, and ends it at once unbought; the product it had.
    std::optional<std::string> runOnce(std::string_view saleId) {
        // An empty result means that the sale's own conditions refused it, which is what the tests
        // compare with nullopt.
        const std::optional<Sale> sale = sales().forceStartSale(saleId, false);
        if (!sale) {
            return std::nullopt;
        }
        // Read while the sale is still active, before it is finished.
        const std::string product = sale->info->paymentProductId()->ToString();
        sales().finishActiveSale(*sale);
        // One millisecond on, so that the next attempt comes later than the end of this one.
        skipTime(1);
        return product;
    }

    // The cast to a reference throws if the id belongs to another kind of sale, so a mix-up ends
    // the test there.
    static const MilestoneSaleInfo& milestones() {
        return dynamic_cast<const MilestoneSaleInfo&>(
            *sales().getSaleInfoById(MilestoneSaleInfo::SALE_ID));
    }
};

TEST_F(OfferSalesTest, EachMilestoneOfTheStoryBringsOneSaleInOrderAndThenEveryFifteenTasks) {
    // The part before the colon is the priced product, the part after it the child offer. With no
    // payments the total is 0, whose group holds milestone offers 1 and 2.
    const std::string first = "p_2:special_milestone_offer_1";
    const std::string second = "p_5:special_milestone_offer_2";
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), std::nullopt);

    markDone(MilestoneSaleInfo::REVEAL_TASK_EP2);
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), first);
    // The milestone has been used up by the run before, though nothing was bought.
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), std::nullopt);

    // Two milestones passed before the next run: one run each, in the order of the story, taking
    // turns between the two offers of the payer's group.
    markDone(MilestoneSaleInfo::SHOES_TASK_EP3);
    markDone(MilestoneSaleInfo::REVEAL_TASK_EP3);
    // The turns go on across milestones: the first run had offer 1, so this one has offer 2 and
    // the next has offer 1 again.
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), second);
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), first);
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), std::nullopt);
    // The server must have the tasks and sales before the new log-in, which reads them back.
    ASSERT_TRUE(sync());

    // A new log-in reads what has been achieved from the history.
    logInAgain();
    EXPECT_EQ(milestones().nextTaskId(), MilestoneSaleInfo::REVEAL_TASK_EP4);
    for (const EpisodeTaskId& task :
         {MilestoneSaleInfo::REVEAL_TASK_EP4, MilestoneSaleInfo::REVEAL_TASK_EP5,
          MilestoneSaleInfo::REVEAL_TASK_EP6}) {
        markDone(task);
        EXPECT_TRUE(runOnce(MilestoneSaleInfo::SALE_ID)) << task.fullId();
    }
    EXPECT_EQ(milestones().nextTaskId(), std::nullopt);

    // After the last milestone, a run for every fifteen map tasks done since the last run.
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), std::nullopt);
    for (int task = 1; task <= 15; ++task) {
        // Tried before the task is marked, so the refusals cover 0 to 14 tasks done. The fifteenth
        // is marked after the last refusal, and the run after the loop succeeds.
        EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), std::nullopt) << task;
        markDone({"episode-1", task});
    }
    EXPECT_TRUE(runOnce(MilestoneSaleInfo::SALE_ID));
    EXPECT_EQ(milestones().getSpriteId(MilestoneSpriteType::Icon), "icon-0");
    ASSERT_TRUE(sync());
}

TEST_F(OfferSalesTest, AMilestoneThatTheStoryLacksStopsTheSaleForGood) {
    markDone({"episode-2", 45});
    // Uses up the first milestone, so that the queue waits for the second one, which this test
    // leaves undone.
    ASSERT_TRUE(runOnce(MilestoneSaleInfo::SALE_ID));
    // The next milestone is never done; later ones do not jump the queue.
    markDone(MilestoneSaleInfo::REVEAL_TASK_EP4);
    EXPECT_EQ(runOnce(MilestoneSaleInfo::SALE_ID), std::nullopt);
}

TEST_F(OfferSalesTest, TheInventoryDealComesAtLevelSevenAndLaterOnlyWithAFullBoard) {
    setPlayerLevel(6);
    EXPECT_EQ(runOnce(InventorySlotsSaleInfo::SALE_ID), std::nullopt);
    setPlayerLevel(7);
    // The first deal asks for the level alone; the board is not full here either.
    EXPECT_EQ(runOnce(InventorySlotsSaleInfo::SALE_ID), "p_3:inventory_slots_offer_1");
    // Its interval has not passed, and then the board is not full.
    EXPECT_EQ(runOnce(InventorySlotsSaleInfo::SALE_ID), std::nullopt);
    // With the interval over, the board is the only thing left to refuse the next attempt.
    skipTime(InventorySlotsSaleInfo::TIME_BETWEEN_SALES);
    EXPECT_EQ(runOnce(InventorySlotsSaleInfo::SALE_ID), std::nullopt);
}

TEST_F(OfferSalesTest, IndependenceDayRunsOnceAYearInItsFirstDaysOfJulyAndLeavesAGift) {
    setPlayerLevel(4);
    // Moves the clock to an absolute UTC time by skipping the milliseconds between now and then,
    // so the dates below are given in rising order.
    const auto runsOn = [this](CivilTime time) {
        skipTime(time.toUtcMs() - BackendTime::BackendNow().asBackendTime());
        return runOnce(IndependenceDaySaleInfo::SALE_ID).has_value();
    };
    EXPECT_FALSE(runsOn({.year = 2026, .month = 6, .day = 30, .hour = 23, .minute = 59}));
    EXPECT_FALSE(runsOn({.year = 2026, .month = 7, .day = 1}));
    // Not on the first launch.
    EXPECT_FALSE(runsOn({.year = 2026, .month = 7, .day = 2}));
    // Starts another session, so that the launch is no longer the first and the sale is free to
    // run.
    SessionManager::init();
    EXPECT_TRUE(runsOn({.year = 2026, .month = 7, .day = 5, .hour = 23, .minute = 58}));
    // Still within the dates, but this year's run was used a minute earlier.
    EXPECT_FALSE(runsOn({.year = 2026, .month = 7, .day = 5, .hour = 23, .minute = 59}));
    // The year is new, but 6 July is past the last day.
    EXPECT_FALSE(runsOn({.year = 2027, .month = 7, .day = 6}));
    EXPECT_TRUE(runsOn({.year = 2028, .month = 7, .day = 3}));
    // One gift for each of the two runs, 2026 and 2028, though neither sale was bought.
    EXPECT_EQ(BalancesManager::Instance()
                  .getBalance(IndependenceDaySaleInfo::FREE_REWARD_BALANCE)
                  .value(),
              2);
    ASSERT_TRUE(sync());
}

TEST_F(OfferSalesTest, IndependenceDayLeavesOutTheMillisecondOfEachOfItsDates) {
    setPlayerLevel(4);
    SessionManager::init();
    // The dates are the device's own.
    const auto july = [](int year, int day) {
        return BackendTime::createFromDeviceTime({.year = year, .month = 7, .day = day});
    };
    // Both ends are left out: midnight of 1 July fails and a millisecond later passes, while 6
    // July passes a millisecond before midnight and fails at it. A run uses up its year, so each
    // passing case has a year of its own; the refusal at the start of 2026 uses up nothing.
    const std::pair<BackendTime, bool> cases[] = {
        {july(2026, 1), false},
        {july(2026, 1) + 1, true},
        {july(2027, 6) - 1, true},
        {july(2028, 6), false},
    };
    for (const auto& [at, runs] : cases) {
        // The clock alone moves, so that no frame passes.
        Clock::advance(at.timeSince(BackendTime::BackendNow()));
        EXPECT_EQ(runOnce(IndependenceDaySaleInfo::SALE_ID).has_value(), runs)
            << at.toDeviceDate().year;
    }
}

} // namespace

/*
 * Drives the sale engine through its singleton: a test sets up energy, history, payments, player
 * age or the clock, then asks which sales run and compares ids, end times and history entries.
 * Asking through getActiveSales() also starts a sale whose conditions hold, so the moment of
 * asking is part of a test. History goes in through a pending action and comes back through
 * getSaleHistoryInfo(), which is how one run decides the product of the next. The clock moves by
 * single milliseconds around the limits, so the order of skips and questions matters. Plain
 * record, value and stage tests, and those of an offer that changes daily, need no running engine.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "core/storage/secured_key_value.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_manager.h"
#include "economy/payments/product_id.h"
#include "sales/energy_sales.h"
#include "sales/multiple_sale_offer.h"
#include "sales/sale_actions.h"
#include "sales/sale_manager.h"
#include "sales/sale_value_calculator.h"
#include "sales/starter_pack_sales.h"
#include "support/economy_test.h"

namespace {

using TimeUtilsMS::hours;
using TimeUtilsMS::minutes;

// The engine is a singleton that outlives a test, while GoogleTest builds a new fixture for each
// one, so init() in the constructor runs again before each test body.
class SaleManagerTest : public EconomyTest {
protected:
    SaleManagerTest() { sales().init(); }

    static SaleManager& sales() { return SaleManager::Instance(); }

    /// The sale has come and gone, unbought.
    static void saleEnded(const std::string& saleId) {
        // Works on a copy and hands the whole list to the action, so entries added earlier in the
        // same test stay in the history.
        SaleHistory history = *player().ongoingEvents.salesHistory;
        history.saleHistoryInfo.push_back(
            {.saleId = saleId, .timeSaleFinished = BackendTime::BackendNow() - 1});
        ApiPendingActions::Instance().addAction(makeRef<UpdateSaleHistoryAction>(history));
    }

    /// The first starter pack has come and gone, as the energy sale asks.
    static void starterPackEnded() { saleEnded(NewStarterPackSaleInfo::SALE_ID); }

    // The metrics are calculated first and the amount is read afterwards, so what is used up is
    // the full amount at that moment.
    static void spendAllEnergy() {
        EnergyManager& energy = EnergyManager::Instance();
        energy.calculateEnergyMetrics();
        energy.useEnergy(energy.energyAmount().value());
    }

    // Not a mere look: the call behind it can retire a run that is over and start one that is due.
    // Where a test must see the list without that, it reads activeSales() instead.
    static std::vector<std::string> activeIds() {
        std::vector<std::string> ids;
        for (const Sale& sale : sales().getActiveSales()) {
            ids.push_back(sale.info->saleId());
        }
        return ids;
    }

    static const SaleHistoryInfo& historyOf(std::string_view saleId) {
        const SaleHistoryInfo* info = SaleManager::getSaleHistoryInfo(saleId);
        EXPECT_TRUE(info) << saleId;
        return *info;
    }

    // The product follows the stage kept for the sale, so the same sale id gives the chests_1
    // product on a first run and chests_2 after a purchase.
    static std::string energySaleProduct() {
        return sales()
            .getSaleInfoById(FlashEnergySaleInfo::SALE_ID)
            ->paymentProductId()
            ->ToString();
    }
};

TEST(SaleRecordsTest, AHistoryDropsNamelessEntriesAndLeavesOutParametersThatAreNull) {
    SaleHistory history;
    history.fromJSON(JSONObject(R"({"saleHistoryInfo": [{"saleId": ""},
        {"saleId": "FlashEnergySale", "hasSaleBought": true}]})"));
    // The entry with the empty id is gone, and the one left had no customParameters key: it reads
    // as an empty object, not as null.
    ASSERT_EQ(history.saleHistoryInfo.size(), 1u);
    const SaleHistoryInfo& entry = history.saleHistoryInfo[0];
    EXPECT_TRUE(entry.hasSaleBought);
    EXPECT_EQ(entry.customParameters, JSONObject());

    SaleHistoryInfo withoutParameters{.saleId = "a", .customParameters = std::nullopt};
    EXPECT_FALSE(withoutParameters.toJSON().hasKey("customParameters"));
    // Reading into a history that already has entries replaces them, so an object without the key
    // leaves the list empty.
    history.fromJSON(JSONObject("{}"));
    EXPECT_TRUE(history.saleHistoryInfo.empty());
}

TEST(SaleValueTest, AGiftIsValuedInDollarsAndRoundedUpToFifty) {
    TransactionBenefit gift;
    gift.crystals = 100;
    gift.energy = 250;
    gift.unlimitedEnergy = minutes(30);
    EXPECT_FLOAT_EQ(SaleValueCalculator::fullGiftPrice(gift), 5.4f);
    // 5.4 dollars taken a hundredfold is 540, and the next multiple of fifty is 550.
    EXPECT_EQ(SaleValueCalculator::calculateValue(gift, 1), 550);
    EXPECT_EQ(SaleValueCalculator::calculateValue(TransactionBenefit::crystalsBenefit(375), 2),
              400);
    EXPECT_EQ(SaleValueCalculator::calculateValue(TransactionBenefit::crystalsBenefit(100), 2),
              100);
}

TEST(SaleStageTest, AStageRisesAfterEachPurchaseAndFallsAfterTwoIgnoredRuns) {
    // The stage stops at 3, so the fourth purchase changes nothing. A first ignored run just
    // raises the count; a second lowers the stage and sets the count back, as in 3,1 to 2,0. At
    // stage 0 there is nothing to lower, so the count stays at 1 until a purchase clears it.
    FlashEnergySaleIncrementalData stage;
    // Each step, and the stage and ignored runs after it.
    const std::tuple<bool, int, int> STEPS[] = {
        {true, 1, 0},  {true, 2, 0},  {true, 3, 0},  {true, 3, 0},  {false, 3, 1},
        {false, 2, 0}, {false, 2, 1}, {false, 1, 0}, {false, 1, 1}, {false, 0, 0},
        {false, 0, 1}, {false, 0, 1}, {true, 1, 0}};
    for (const auto& [bought, expectedStage, expectedIgnored] : STEPS) {
        bought ? stage.incrementStage() : stage.decrementStage();
        EXPECT_EQ(std::pair(stage.currentStage, stage.currentIgnored),
                  std::pair(expectedStage, expectedIgnored));
    }
    // Set by hand, because incrementStage() stops at 3. A stage past the top has no product
    // instead of falling back to the highest one.
    stage.currentStage = 4;
    EXPECT_FALSE(stage.paymentProductId());
}

TEST_F(SaleManagerTest, TheEnergySaleWaitsForTheStarterPackAndForEmptyEnergy) {
    EXPECT_TRUE(activeIds().empty());
    // Empty energy alone is not enough; the sale appears once the starter pack's end is in the
    // history as well.
    spendAllEnergy();
    EXPECT_TRUE(activeIds().empty());
    starterPackEnded();
    EXPECT_EQ(activeIds(), std::vector<std::string>{"FlashEnergySale"});
    EXPECT_EQ(energySaleProduct(), "p_2:flash_energy_sale_chests_1");

    // It ends by itself an hour later, and may come again a moment after its end.
    skip(hours(1) + 1);
    // Spent again so that energy regained during the hour is not what keeps the sale away. The
    // next call finds the run one millisecond past its end and retires it without starting
    // another.
    spendAllEnergy();
    EXPECT_TRUE(activeIds().empty());
    skip(1);
    EXPECT_EQ(activeIds(), std::vector<std::string>{"FlashEnergySale"});
    EXPECT_FALSE(historyOf("FlashEnergySale").hasSaleBought);
    sync();
    EXPECT_EQ(player().ongoingEvents.activeSales->size(), 1u);
    // The first run went unbought: the stage stays at 0 and one ignored run is counted, so a
    // second one in a row would be needed to lower a higher stage.
    EXPECT_EQ(historyOf("FlashEnergySale").customParameters->ToString(),
              R"({"saleStage":{"currentStage":0,"currentIgnored":1}})");
}

TEST_F(SaleManagerTest, ASaleRunsThroughTheMillisecondOfItsEnd) {
    const Ref<ISaleInfo> info = sales().getSaleInfoById(FlashEnergySaleInfo::SALE_ID);
    // Read once and shared by the cases. The case that ends exactly now holds only while the clock
    // stands still between this line and isExpired().
    const BackendTime now = BackendTime::BackendNow();
    const struct {
        BackendTime end;
        bool expired;
    } cases[] = {
        {now + 1, false}, {now, false}, {now - 1, true}, {now - TimeUtilsMS::days(400), true}};
    for (const auto& [end, expired] : cases) {
        EXPECT_EQ((Sale{info, end}.isExpired()), expired) << end.timeSince(now);
    }
}

TEST_F(SaleManagerTest, APurchaseConfirmedElsewhereEndsTheSaleAsBought) {
    spendAllEnergy();
    starterPackEnded();
    ASSERT_EQ(activeIds().size(), 1u);
    // The purchase is known by its product, not by a sale id, so the engine has to find the
    // running sale that sells it.
    sales().endSaleIfItIsActive(ProductId::FlashEnergySaleOffer1);
    EXPECT_TRUE(historyOf("FlashEnergySale").hasSaleBought);
    EXPECT_TRUE(sales().activeSales().value().empty());

    // So the next run is the larger one.
    skip(1);
    EXPECT_EQ(activeIds(), std::vector<std::string>{"FlashEnergySale"});
    EXPECT_EQ(energySaleProduct(), "p_5:flash_energy_sale_chests_2");
    // The entry tells of the run now under way: the purchase that closed the last run shows in the
    // larger product, no longer in this flag.
    EXPECT_FALSE(historyOf("FlashEnergySale").hasSaleBought);
}

TEST_F(SaleManagerTest, ABigPayerGetsNoEnergySale) {
    spendAllEnergy();
    starterPackEnded();
    // A payment of 11 bars the sale and one of 10 does not. The second call replaces the first, or
    // the 11 would still count.
    pretendPayments({11});
    EXPECT_TRUE(activeIds().empty());
    pretendPayments({10});
    EXPECT_EQ(activeIds().size(), 1u);
}

TEST_F(SaleManagerTest, NoMoreThanThreeSalesRun) {
    // Started directly with an end time, without asking canStart(), since just the number of
    // running sales matters here.
    for (const char* id : {"NewStarterPack", "SuperStarterPack", "UltimateValueDeal"}) {
        const Ref<ISaleInfo> info = sales().getSaleInfoById(id);
        ASSERT_TRUE(sales().startNewSale(info, BackendTime::BackendNow() + info->duration()));
    }
    // Forcing a start does not lift the limit of three. Once one sale is finished its place is
    // free, and the newcomer joins at the end of the list.
    EXPECT_FALSE(sales().forceStartSale(FlashEnergySaleInfo::SALE_ID, true));
    sales().finishActiveSaleById("SuperStarterPack");
    EXPECT_TRUE(sales().forceStartSale(FlashEnergySaleInfo::SALE_ID, true));
    EXPECT_EQ(activeIds(),
              (std::vector<std::string>{"NewStarterPack", "UltimateValueDeal", "FlashEnergySale"}));

    // A starter pack stays after its end, until its route lets it go; an extension lasts anew.
    skip(hours(48) + 1);
    // The energy sale, which lasts an hour, is the one that has gone.
    EXPECT_EQ(activeIds().size(), 2u);
    sales().onMergeEventExtended({"NewStarterPack", "TravelEventParisSale"});
    // The new 48 hours count from now, not from the old end a millisecond ago, and the history
    // entry must move along with the running sale.
    const BackendTime extended = BackendTime::BackendNow() + hours(48);
    EXPECT_EQ(sales().getActiveSaleById("NewStarterPack")->endTime, extended);
    EXPECT_EQ(historyOf("NewStarterPack").timeSaleFinished, extended);
    sales().onMergeEventFinished({"NewStarterPack"});
    EXPECT_EQ(activeIds(), std::vector<std::string>{"UltimateValueDeal"});
}

TEST_F(SaleManagerTest, TheLargerPacksFollowTheFirstOneLetGo) {
    const Ref<ISaleInfo> super = sales().getSaleInfoById(SuperStarterPackSaleInfo::SALE_ID);
    const Ref<ISaleInfo> ultimate = sales().getSaleInfoById(UltimateValueDealInfo::SALE_ID);
    EXPECT_FALSE(super->canStart());
    starterPackEnded();
    // The first pack's end lies 1 ms back, so this skip makes it exactly 12 hours ago, which is
    // still too early. One more millisecond opens the larger pack.
    skip(hours(12) - 1);
    EXPECT_FALSE(super->canStart());
    skip(1);
    EXPECT_TRUE(super->canStart());

    EXPECT_FALSE(ultimate->canStart());
    // A pack that has run does not start again, so its own entry now bars the second pack while it
    // clears the way for the third.
    saleEnded(SuperStarterPackSaleInfo::SALE_ID);
    EXPECT_FALSE(super->canStart());
    // The player is now a minute short of five days old. The skip below brings the age to five
    // days and 1 ms, and no 12-hour wait follows the second pack's end.
    player().created = BackendTime::BackendNow() - TimeUtilsMS::days(5) + minutes(1);
    EXPECT_FALSE(ultimate->canStart());
    skip(minutes(1) + 1);
    EXPECT_TRUE(ultimate->canStart());
    pretendPayments({2});
    EXPECT_FALSE(ultimate->canStart());
}

TEST_F(SaleManagerTest, TheLargerPackDoesNotWaitForTheFirstOnesLastChance) {
    // The first pack ran out 12 hours ago and still waits for its last chance to be shown.
    const Ref<ISaleInfo> first = sales().getSaleInfoById(NewStarterPackSaleInfo::SALE_ID);
    ASSERT_TRUE(sales().startNewSale(first, BackendTime::BackendNow() + first->duration()));
    skip(first->duration() + hours(12));
    // Still listed 12 hours after its end, so the wait for the next pack has to be counted from
    // the end time and not from the moment the pack is let go.
    ASSERT_EQ(activeIds(), std::vector<std::string>{"NewStarterPack"});
    EXPECT_FALSE(sales().getSaleInfoById(SuperStarterPackSaleInfo::SALE_ID)->canStart());
    skip(1);
    EXPECT_TRUE(sales().getSaleInfoById(SuperStarterPackSaleInfo::SALE_ID)->canStart());
}

TEST_F(SaleManagerTest, SalesKeptOnTheDeviceMoveIntoTheRecordOnce) {
    const BackendTime end = BackendTime::BackendNow() + hours(2);
    SecuredKeyValue::write(SaleManager::STORAGE_SALE_RESTART_INFO,
                           SaleRestartInfoContainer{{{"SuperStarterPack", end}, {"Unknown", end}}});
    // The fixture's own init() ran before anything was stored, so a second one is needed to pick
    // the sales up. The id that no sale has is dropped.
    sales().init();
    ASSERT_EQ(activeIds(), std::vector<std::string>{"SuperStarterPack"});
    EXPECT_EQ(sales().activeSales().value()[0].endTime, end);
    EXPECT_FALSE(
        SecuredKeyValue::read<SaleRestartInfoContainer>(SaleManager::STORAGE_SALE_RESTART_INFO));
    sync();
    // The stored copy was removed by the move, so another init() finds nothing to add and the sale
    // is not listed twice.
    sales().init();
    EXPECT_EQ(activeIds(), std::vector<std::string>{"SuperStarterPack"});
}

} // namespace

namespace {

using MultipleSaleOfferTest = EconomyTest;

/// As the engine keeps a started sale's parameters.
void storeParameters(const JSONObject& parameters) {
    // Starts from an empty history, so the record holds this one entry and the last stored
    // parameters are the ones the next start goes on from.
    SaleHistory history;
    history.saleHistoryInfo.push_back({.saleId = "Decor", .customParameters = parameters.clone()});
    ApiPendingActions::Instance().addAction(makeRef<UpdateSaleHistoryAction>(history));
}

TEST_F(MultipleSaleOfferTest, EachStartShowsTheNextDayAndWrapsAroundToTheFirst) {
    const std::vector<PaymentProductId> days{
        {"p_2", "daily_offer_1_1"}, {"p_2", "daily_offer_1_2"}, {"p_2", "daily_offer_1_3"}};
    PayerOffers offers(days);
    // With a minimum of 0 the group also suits a player who has paid nothing.
    offers.addGroup({.offers = offers.generateOffersByIds(days), .minPurchasesSum = 0});
    MultipleSaleOffer sale("Decor", {{"dress", offers}});

    EXPECT_EQ(sale.getPaymentProductId("dress"), days[0]);
    // The day of each start, and whether the offer counts as bought; it is bought on the first.
    const std::pair<int, bool> STARTS[] = {{0, false}, {1, true}, {2, true}, {0, false}};
    for (const auto& [day, bought] : STARTS) {
        JSONObject parameters = sale.getSaleParameters();
        OfferStatus status;
        status.fromJSON(*parameters.getObject("dress"));
        EXPECT_EQ(status.offerVariant, day);
        EXPECT_EQ(status.isBought, bought);
        EXPECT_EQ(*sale.getOfferForSale("dress")->productId, days[day]);
        // Compares addresses because the value would not do: day is 0 in the fourth start too, and
        // the purchase belongs to the first alone.
        if (&day == &STARTS[0].first) {
            parameters.set("dress", OfferStatus{day, true});
        }
        storeParameters(parameters);
    }
    // An offer name the sale was not built with is an error, not an offer with default status.
    EXPECT_THROW(sale.getOfferBySaleParameters("shoes", {}), std::invalid_argument);
}

} // namespace

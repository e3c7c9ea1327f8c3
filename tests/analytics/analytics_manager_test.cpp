/*
 * Runs the analytics manager on test services and checks two results: the counters kept for the
 * player and the events handed to a provider. Most tests begin with start(), which adds the
 * provider, empties the pending queue, installs a player and waits for init. They then log through
 * the manager and read counters() or eventsWith(). Calling installPlayer again plays the part of a
 * newer answer from the server.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/new_analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "catalog/merge_item.h"
#include "core/text/time_utils.h"
#include "economy/payments/payment_records.h"
#include "economy/payments/price_list.h"
#include "economy/referer.h"
#include "services/analytics/providers/statistics2_app_metrica.h"
#include "services/analytics/statistics2.h"
#include "services/store/in_app_product.h"
#include "support/services_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TimeUtilsMS::days;

class AnalyticsManagerTest : public ServicesTest {
protected:
    /// As the server would send it.
    void installPlayer(const JSONObject& coreData = {}, std::int64_t age = 0) {
        const Ref<Player> player = makeRef<Player>();
        // The age moves the creation time back from START_TIME, so days(10) gives a player who is
        // ten days old.
        player->fromJSON({{"id", "me"}, {"created", START_TIME - age}, {"coreData", coreData}});
        // The queued actions are applied before the player is handed over. Without this a record
        // from the server would wipe out counts that are saved but not yet delivered.
        ApiPendingActions::Instance().applyPendingActions(*player);
        Api::Instance().setPlayerFromBackend(player);
    }

    void start(const JSONObject& coreData = {}, std::int64_t age = 0) {
        // This provider passes every event on under its own name.
        Statistics2::addProvider(makeRef<Statistics2_AppMetrica>(Statistics2_AppMetrica::Config{}));
        // Must come before installPlayer, which would otherwise apply leftover actions to the new
        // player.
        ApiPendingActions::Instance().clear();
        installPlayer(coreData, age);
        await(runRoutine(analytics().init()));
    }

    static AnalyticsManager& analytics() { return AnalyticsManager::Instance(); }
    // Asked for at each use instead of being held by a test, because installPlayer puts another
    // player in place between reads.
    static AccumulatedUserInfo& counters() { return *analytics().getUserInfo(); }

    static std::vector<std::string> eventsWith(std::string_view part) {
        std::vector<std::string> events = received("appmetrica");
        // Matches any part of the name and keeps the order of arrival. The list covers all that
        // was received so far, so later checks in a test see the earlier events too.
        std::erase_if(events, [&](auto& event) { return event.find(part) == std::string::npos; });
        return events;
    }
    static void change(GameEconomyType type, PaymentCurrency currency, int amount) {
        analytics().logGameEconomyEvent(GameEconomyAnalyticsType::PartOfEvent, type, currency,
                                        amount, RefererCategory::Unknown, {}, {});
    }

    MergeItem item;
};

TEST_F(AnalyticsManagerTest, CountersStartWithTheLayerAndOutliveAnOlderRecord) {
    // Comes before init and is not counted: the two merges after start() give 2, not 3.
    analytics().logMergeItem(item, {});
    start();
    analytics().logMergeItem(item, {});
    analytics().logMergeItem(item, {});
    analytics().logOpenItemInfo(item, {});
    // A record that arrives before the frame's counting is saved keeps it.
    installPlayer();
    EXPECT_EQ(counters().mergedItems, 2);

    // One save, with the next frame, takes all of it.
    runFrames();
    EXPECT_EQ(ApiPendingActions::Instance().undeliveredCount(), 1);
    // This record carries no counters either. The values checked below reach it through the one
    // queued action that installPlayer applies.
    installPlayer();
    EXPECT_EQ(counters().mergedItems, 2);
    EXPECT_EQ(counters().infoButtonClicks, 1);
}

TEST_F(AnalyticsManagerTest, TheCoinsOfTheLastDayOfPlayBecomeThePreviousDays) {
    // Both dates lie a day before START_TIME, so the stored sums belong to a day that is over by
    // the time the test logs anything.
    const JSONObject yesterday{{"coinsToday", 70},
                               {"coinsTodayDate", START_TIME - days(1)},
                               {"rewardedVideosToday", 4},
                               {"lastRewardedVideo", START_TIME - days(1)}};
    start({{"userInfo", yesterday}});
    change(GameEconomyType::Earned, PaymentCurrency::Coins, 5);
    // Spending goes to coinsSpent and is not taken off the day's earnings: 5 earned and 2 spent
    // leave coinsToday at 5.
    change(GameEconomyType::Consumed, PaymentCurrency::Coins, 2);
    analytics().saveRewardedVideoImpression();

    EXPECT_EQ(counters().coinsPreviousDay, 70);
    EXPECT_EQ(counters().coinsToday, 5);
    EXPECT_EQ(counters().coinsSpent, 2);
    // The 4 videos of the day before are not carried over, so one impression makes 1.
    EXPECT_EQ(analytics().getTodayWatchedRewardedVideos(), 1);
}

TEST_F(AnalyticsManagerTest, CountersKeptByAnOldVersionAreTakenOverOnce) {
    // Written before start(), since init is what takes the old record over. Its
    // totalSumForDecorInCoins turns up in totalSumFoAnimalModificationsInCoins, and the stored key
    // is gone afterwards, so a later start finds nothing to take over.
    SecuredKeyValue::write("analytics.stats.user", JSONObject{{"totalSumForDecorInCoins", 9}});
    start();
    EXPECT_EQ(counters().totalSumFoAnimalModificationsInCoins, 9);
    EXPECT_FALSE(SecuredKeyValue::read<AccumulatedUserInfo>("analytics.stats.user"));
    // Planning the delivery asks for its delay, and there is no remote configuration here.
    EXPECT_THAT(takeErrors(), testing::Each(testing::StartsWith("[Remote config] Missing")));
}

TEST_F(AnalyticsManagerTest, PlayTimeCarriesItsRemainderAndLeavesOutPauses) {
    // 23'940 seconds are 399 minutes, one minute short of the milestone checked below.
    start({{"userInfo", JSONObject{{"timePlayedSeconds", 23'940}}}});
    const auto play = [](std::int64_t milliseconds) {
        Clock::advance(milliseconds);
        Api::Instance().notifyPlayerUpdated();
    };
    play(0);
    // 59.9 seconds do not complete the minute. The further 100 ms do so only if the 900 ms beyond
    // the 59 whole seconds were carried over: 23'940 + 60 = 24'000 seconds, which is 400 minutes.
    play(59'900);
    EXPECT_THAT(eventsWith("total_gameplay"), IsEmpty());
    play(100);
    EXPECT_THAT(eventsWith("total_gameplay"), ElementsAre("total_gameplay_400"));

    EachSecond::Instance().signalOnPause.Invoke();
    // These 100 seconds follow the pause signal, so the total stays at 24'000.
    play(100'000);
    EXPECT_EQ(counters().timePlayedSeconds, 24'000);
}

TEST_F(AnalyticsManagerTest, MilestonesAreSentWhenTheyAreMet) {
    start({}, days(10));
    // The running totals are 50, 99, 101 and 140. The first and the last bring an event, while
    // passing 100 on the way to 101 brings none.
    for (const int energy : {50, 49, 2, 39}) {
        change(GameEconomyType::Consumed, PaymentCurrency::Energy, energy);
    }
    // Eleven speed-ups lead to eight events, so not each one is a milestone.
    for (int i = 0; i < 11; ++i) {
        analytics().logMergeItemSpeedUp(item, 1, {});
    }
    analytics().logExperienceLevelUp(3, {});
    analytics().logExperienceLevelUp(5, {});

    // A player first seen at ten days old gets both marks at once, in rising order.
    EXPECT_THAT(eventsWith("retained"), ElementsAre("d3_retained", "d7_retained"));
    EXPECT_THAT(eventsWith("energy_"), ElementsAre("energy_50", "energy_140"));
    EXPECT_EQ(eventsWith("speedup_").size(), 8u);
    EXPECT_THAT(eventsWith("complete_"), ElementsAre("level_complete_3"));
}

TEST_F(AnalyticsManagerTest, APurchaseIsJudgedByThoseBeforeIt) {
    FullPriceList prices;
    prices.fromJSON(JSONObject(R"({"payments": [{"productId": "p_10", "dollarPrice": 10}]})"));
    PricelistManager::Instance().setNewPriceList(prices);
    const auto buy = [] {
        // Each call has a fresh transaction id, so the second purchase cannot be taken for a
        // repeat of the first.
        analytics().logRealMoneyPayment({.transactionId = Guid::random(), .gameProductId = "p_10"},
                                        InAppProduct(InAppPrice::fromDollarPrice(10)),
                                        makeRef<TestProduct>("order"), RefererCategory::Unknown, "",
                                        {});
    };
    start();
    buy();
    EXPECT_THAT(eventsWith(" Purchase"), ElementsAre("First Purchase", "First Big Purchase"));

    // The new record already holds 95 dollars of payments. With the 10 of this purchase the sum is
    // 105, which brings the event for the total, while the two events for a first purchase are not
    // sent again.
    installPlayer(JSONObject(R"({"transactions": [{"dollarPrice": 95}]})"));
    buy();
    EXPECT_THAT(eventsWith(" Purchase"),
                ElementsAre("First Purchase", "First Big Purchase", "Total Big Purchase"));
}

TEST_F(AnalyticsManagerTest, AnImpossibleSumOfCrystalsSilencesThePlayerForGood) {
    start();
    // The amount of 50'000 is still accepted, and the next one, larger by a single crystal, is
    // what ends the reporting.
    change(GameEconomyType::Earned, PaymentCurrency::Crystals, 50'000);
    EXPECT_FALSE(Statistics2::doNotReport());
    change(GameEconomyType::Earned, PaymentCurrency::Crystals, 50'001);

    restartProcess();
    // This empties the pending queue and installs a player without core data, so the silence found
    // afterwards comes from neither of them.
    start();
    analytics().logMergeItem(item, {});
    EXPECT_TRUE(Statistics2::doNotReport());
    EXPECT_THAT(eventsWith("Activity Date"), ElementsAre("Activity Date"));
    // Silence concerns what is sent out. The player's own counters go on counting.
    EXPECT_EQ(counters().mergedItems, 1);
}

TEST_F(AnalyticsManagerTest, ThePublisherTellsCurrenciesFromItems) {
    // The energy is given in milliseconds and reported in seconds: 60'000 becomes 60. Of the two
    // balances, the lollipops are listed as a soft currency and piggyBank as an item.
    TransactionBenefit gift{.crystals = 5, .unlimitedEnergy = 60'000};
    BonusGiftExtensions::addBalance(gift, "lollipop", 3);
    BonusGiftExtensions::addBalance(gift, "piggyBank", 2);

    EXPECT_EQ(NewAnalyticsManager::createInAppReward(gift).toJSON(), JSONObject(R"({
        "virtualCurrencies": [{"name": "Crystals", "type": "Hard", "amount": 5},
                              {"name": "Lollipops", "type": "Soft", "amount": 3}],
        "items": [{"name": "unlimitedEnergySeconds", "type": "energy", "amount": 60},
                  {"name": "piggyBank", "type": "balance", "amount": 2}]})"));
}

} // namespace

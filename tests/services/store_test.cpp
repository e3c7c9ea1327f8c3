#include "app/config/game_config.h"
#include "backend/transport/backend_client.h"
#include "core/codec/crypto.h"
#include "core/text/time_utils.h"
#include "platform/scene/stage.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/stand_ins/store_service.h"
#include "server/local_server.h"
#include "server/settings.h"
#include "services/store/subscriptions_core_manager.h"
#include "support/services_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Both products belong to the subscription "vip" and differ in their durations: one week for
// "weekly", two entries of a week for "trial". Renewals are just recorded, so a test can compare
// the list with what it bought.
struct TestSubscriptionsApi : Object, ISubscriptionsApi {
    std::vector<RealMoneySubscription> getSubscriptionsList() const override {
        const SubscriptionDuration week{SubscriptionDurationUnit::Week, 1};
        return {{.subscriptionId = "vip",
                 .productId = "weekly",
                 .dollarPrice = 5,
                 .subscriptionMetadata = {week}},
                {.subscriptionId = "vip",
                 .productId = "trial",
                 .dollarPrice = 9,
                 .subscriptionMetadata = {week, week}}};
    }
    void logSubscriptionRenewal(const Ref<INativeProduct>& product) override {
        renewals.push_back(*product->storeProductId());
    }

    std::vector<std::string> renewals;
};

class StoreTest : public ServicesTest {
protected:
    // logInAtHome() needs a running storeHome. Members are built in the order of their
    // declaration, so storeFolder, storeHome and token must keep that order below.
    StoreTest() : token(logInAtHome()) { startStore(); }

    /// The store's home charges only for a player of its server.
    std::string logInAtHome() {
        BackendConfig config = GameConfig::NewBackendConfig();
        config.apiBaseUrl = storeHome.url();
        const std::string device = "store-test";
        // The token is the hash of the device name followed directly by the key from the server's
        // settings, so the name sent as "user" must be the one that is hashed.
        const JSONObject provider{
            {"id", "device"},
            {"user", device},
            {"token", Crypto::hash64(device + server::Settings::load().key("deviceIdKey"))}};
        const JSONObject information{{"providers", std::vector{provider}}, {"version", "1.00.001"}};
        const BackendResponse reply = await(makeRef<BackendClient>(config)->sendRequest(
            "/api/authenticate/", BackendRequestConfig::SHORT_TIMEOUT,
            {{"authenticationInformation", information}}));
        return reply.data.get<std::string>("accessToken");
    }

    void startStore() {
        StoreService::setAccount({storeHome.url(), {}, [token = token] { return token; }});
        api = makeRef<TestSubscriptionsApi>();
        SubscriptionsCoreManager::createManager(api);
        // Products are registered before init(): one added later is unknown to the store, as the
        // test with "late" shows. The frames let the start make progress before a test body runs.
        store().addProduct("gems", InAppProduct::create(Decimal::fromCents(499), "USD"));
        subscriptions().initSubscriptions(store());
        store().init();
        runFrames(2);
    }
    // startStore() replaces api as well, so renewals recorded before the restart are no longer in
    // the list.
    void restart() {
        restartProcess();
        startStore();
    }

    static PaymentProvider& store() { return PaymentProvider::Instance(); }
    static SubscriptionsCoreManager& subscriptions() {
        return SubscriptionsCoreManager::Instance();
    }
    static auto buyGems() { return store().buyProductAsync(store().getProduct("gems"), "pay-1"); }
    static auto subscribe(const std::string& id) {
        return subscriptions().buySubscriptionAsync(subscriptions().getSubscription(id), "");
    }

    Ref<TestSubscriptionsApi> api;
    /// Charges and signs, as the game's server does.
    TemporaryDataFolder storeFolder;
    server::LocalServer storeHome{storeFolder.path()};
    std::string token;
};

TEST_F(StoreTest, PricesReadAsTheirCurrencyWritesThem) {
    // The inner pairs are digits and scale: {1005, 3} is 1.005. Halves go to the even neighbour,
    // so 1.005 gives 1.00 but 1.015 gives 1.02, and 5500.5 won, shown without decimals, gives
    // 5500. A code with no symbol follows the amount, as in 3.5XYZ.
    const std::pair<InAppPrice, const char*> cases[] = {
        {InAppPrice::fromDollarPrice(5), "$4.99"},
        {{{0, 2}, "EUR"}, "Free"},
        {{{55005, 1}, "KRW"}, "₩5500"},
        {{{1005, 3}, "EUR"}, "€1.00"},
        {{{1015, 3}, "EUR"}, "€1.02"},
        {{{105, 1}, "SEK"}, "10.5kr"},
        {{{35, 1}, "XYZ"}, "3.5XYZ"},
        {{Decimal::fromFloat(0.09f), "GBP"}, "£0.09"},
    };
    for (const auto& [price, text] : cases) {
        EXPECT_EQ(price.ToString(), text);
    }
}

TEST_F(StoreTest, TheSheetSellsOrCancels) {
    for (const bool buys : {false, true}) {
        const auto purchase = buyGems();
        runFor(0.5);
        tap(Stage::roots().back()->get<Widget>(buys ? "confirm" : "cancel"));
        const PaymentProvider::PurchaseResult result = await(purchase);
        EXPECT_EQ(result.success, buys);
        EXPECT_EQ(result.transactionId.value_or("").find("pay-1") != std::string::npos, buys);
    }
}

TEST_F(StoreTest, APurchaseComesBackAtEveryStartUntilItIsConfirmed) {
    StandIns::setAnswer("store", "pending");
    const auto deferred = buyGems();
    runFor(1);
    // The purchase is no longer waited for, so nothing hangs on it.
    ASSERT_TRUE(deferred.isDone());
    EXPECT_TRUE(deferred.result().isDeferred);
    EXPECT_FALSE(deferred.result().success);

    // Two starts show that hearing of the purchase does not use it up; confirmPayment() below is
    // what ends it. The callback has to run inside setPendingCallback(), as heard is checked with
    // no frame in between.
    for (int start = 0; start < 2; ++start) {
        restart();
        std::vector<std::string> heard;
        store().setPendingCallback(
            [&](Ref<InAppProduct> product) { heard.push_back(product->id); });
        EXPECT_THAT(heard, ElementsAre("gems"));
    }

    // Buying it again hands over the purchase that is held, without asking the store.
    const auto again = buyGems();
    ASSERT_TRUE(again.isDone());
    store().confirmPayment(again.result().storeProduct);
    restart();
    EXPECT_THAT(store().pendingProducts(), IsEmpty());
}

TEST_F(StoreTest, ASecondPurchaseOfTheSameProductFailsAndLeavesTheFirst) {
    StandIns::setAnswer("store", "ok");
    const auto first = buyGems();
    EXPECT_FALSE(buyGems().result().success);
    EXPECT_THAT(takeErrors(), ElementsAre("Purchase is in pending state gems"));
    const std::optional<std::string> proof = await(first).transactionId;

    // It was never confirmed, so the store calls the next a duplicate, which delivers it.
    EXPECT_EQ(await(buyGems()).transactionId, proof);
}

TEST_F(StoreTest, AProductThatTheStoreDoesNotKnowCanBeTroubleshooted) {
    store().addProduct("late", InAppProduct::create(Decimal::fromCents(99), "USD"));
    EXPECT_TRUE(await(store().buyProductAsync(store().getProduct("late"), "")).canBeTroubleshooted);
}

TEST_F(StoreTest, OnlyASubscriptionThatWasPaidForIsReportedAsARenewal) {
    await(subscriptions().processPendingSubscriptions());
    EXPECT_THAT(api->renewals, IsEmpty());

    StandIns::setAnswer("store", "ok");
    EXPECT_TRUE(await(subscribe("trial")).success);
    EXPECT_TRUE(await(subscribe("weekly")).success);
    EXPECT_THAT(api->renewals, ElementsAre("weekly"));

    // Eight days outlast the one-week duration. A second "weekly" in the list would mean that an
    // expired purchase was reported on restore.
    Clock::advance(TimeUtilsMS::days(8));
    await(subscriptions().restorePurchases());
    EXPECT_THAT(api->renewals, ElementsAre("weekly")) << "both have expired";
}

TEST_F(StoreTest, ASubscriptionThatArrivesUnaskedIsProcessedOnce) {
    StandIns::setAnswer("store", "pending");
    subscribe("weekly");
    runFor(1);
    restart();

    // The purchase left pending before the restart is handled by the first call. The second finds
    // nothing more to report, so the list keeps one entry.
    await(subscriptions().processPendingSubscriptions());
    await(subscriptions().processPendingSubscriptions());
    EXPECT_THAT(api->renewals, ElementsAre("weekly"));

    await(store().restorePurchases());
    EXPECT_TRUE(subscriptions().hasUnprocessedSubscriptions());
}

TEST_F(StoreTest, ASubscriptionThatThePlayerRecordHoldsIsConfirmedAtTheNextStart) {
    // Paid and known to the server, but the game died before it confirmed the order.
    StandIns::setAnswer("store", "pending");
    subscribe("weekly");
    runFor(1);
    restart();
    ASSERT_TRUE(subscriptions().hasUnprocessedSubscriptions());
    // The record has to be in place before the processing that compares purchases with it; without
    // it this purchase would count as a renewal, as in the test above.
    subscriptions().setActiveSubscriptions({{"vip", BackendTime::Now() + TimeUtilsMS::days(7)}});

    await(subscriptions().processPendingSubscriptions());
    EXPECT_THAT(api->renewals, IsEmpty()) << "the record holds it, so it is no renewal";
    EXPECT_THAT(StandIns::load("store").ToString(), HasSubstr(R"("isConfirmed":true)"));
}

TEST_F(StoreTest, OnlyThePlayerRecordActivatesASubscription) {
    ManualSubjectContext context;
    // Subscribing delivers the current state at once, which is the first false. Setting the same
    // record twice adds one true, clearing it adds false, and a record that ends now is already
    // invalid and adds nothing.
    std::vector<bool> states;
    subscriptions().getSubscriptionStatus("vip").subscribe(
        context, [&](const PlayerActiveSubscription& vip) { states.push_back(vip.isValid()); });

    const PlayerActiveSubscription active{"vip", BackendTime::Now() + TimeUtilsMS::hours(1)};
    subscriptions().setActiveSubscriptions({active});
    subscriptions().setActiveSubscriptions({active});
    subscriptions().setActiveSubscriptions({});
    subscriptions().setActiveSubscriptions({{"vip", BackendTime::Now()}});

    EXPECT_THAT(states, ElementsAre(false, true, false));
    EXPECT_THAT(subscriptions().getSubscriptionsDebugInfo(), HasSubstr("1 (Week)"));
}

} // namespace

#include "core/storage/key_value.h"
#include "platform/base/files.h"
#include "platform/device/application.h"
#include "platform/stand_ins/social_sdks.h"
#include "services/analytics/providers/statistics2_adjust.h"
#include "services/analytics/providers/statistics2_app_metrica.h"
#include "services/analytics/providers/statistics2_apps_flyer.h"
#include "services/analytics/providers/statistics2_dev_to_dev.h"
#include "services/analytics/providers/statistics2_engine_analytics.h"
#include "services/analytics/providers/statistics2_facebook.h"
#include "services/analytics/providers/statistics2_firebase.h"
#include "services/analytics/providers/statistics2_kochava.h"
#include "services/analytics/statistics2.h"
#include "services/analytics/u_wren_analytics.h"
#include "services/store/native_product.h"
#include "support/services_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Used as the key in the settings of five providers, so that one search of the log and the journal
// covers them together.
constexpr const char* SECRET = "TOP-SECRET";

class StatisticsTest : public ServicesTest {
protected:
    void addEveryProvider() {
        // The Facebook SDK is started and reported ready before its provider is added, so that
        // provider does not have to wait for it during a test.
        await(SocialNetworkSdk::initialize());
        Statistics2_Facebook::onSdkReady();
        add<Statistics2_Facebook>();
        add<Statistics2_DevToDev>({"app", SECRET});
        // "won" is listed twice on purpose: the later token, w2, is the one that counts. A payment
        // has a token of its own under "adjust:real_payment".
        add<Statistics2_Adjust>(
            {true, SECRET, {{"adjust:real_payment", "paid"}, {"won", "w1"}, {"won", "w2"}}, false});
        add<Statistics2_EngineAnalytics>();
        add<Statistics2_Firebase>();
        add<Statistics2_AppsFlyer>(
            {.isDebug = true, .appToken = SECRET, .renameEvents = {{"Sale Shown", "offer"}}});
        add<Statistics2_AppMetrica>({SECRET, true});
        add<Statistics2_Kochava>({true, SECRET});
        // Launch 3 and level 7 are the numbers that turn up in the expected parameters, beside
        // those given by the caller.
        Statistics2::setPlayerContext({"player", 3, 7});
        Statistics2::init();
    }

    template <class Provider>
    static void add() {
        Statistics2::addProvider(makeRef<Provider>());
    }
    template <class Provider>
    static void add(Provider::Config config) {
        // The provider is named by the caller and not deduced from the argument, which is what
        // lets a bare braced list serve as its settings.
        Statistics2::addProvider(makeRef<Provider>(std::move(config)));
    }

    static void clearJournal() {
        // Lines may still be waiting in memory. Without this flush they would be written after the
        // file is removed and turn up in the next check.
        AnalyticsJournal::flush();
        Files::remove(Application::persistentDataPath() + "/analytics.jsonl");
    }
    // Gives the same transaction and order ids at each call, so reporting it twice is a repeat of
    // one payment. Tests that need other ids change the copy they get.
    static RealMoneyReport payment() {
        return {"guid", "gems", InAppPrice::fromDollarPrice(5), "InApp",
                makeRef<TestProduct>("order-1")};
    }
};

TEST_F(StatisticsTest, ParametersKeepThePlaceOfTheirFirstSetting) {
    StatisticsParameters parameters{{"a", "x"}, {"b", true}};
    parameters.setString("a", "y");
    // "a" keeps its first place although it was set again after "b" was there. Text goes out as
    // type 2, and a bool as type 1 with the number 1 for true.
    EXPECT_EQ(parameters.convertToString(),
              R"([{"key":"a","type":2,"value":"y"},{"key":"b","type":1,"value":1}])");
    // Parameters that are none leave no key at all in the parcel, not even an empty list.
    EXPECT_EQ(
        AnalyticsUtilities::createParcel("m", {}, StatisticsParameters::none()).packToString(),
        R"({"method":"m"})");
}

TEST_F(StatisticsTest, EachServiceHearsInTurnUnderItsOwnNames) {
    addEveryProvider();
    clearJournal();
    // The caller's level of 99 collides with the context's 7. Facebook keeps 99 and gets 7 as
    // fb_level, DevToDev keeps 99, and Firebase gets the context's 7 instead.
    Statistics2::logEvent("Sale Shown", {{"level", 99}});
    EXPECT_THAT(received(),
                ElementsAre("facebook: Sale Shown", "devtodev: Sale Shown", "firebase: sale_shown",
                            "appsflyer: offer", "appmetrica: Sale Shown"));
    const auto entries = AnalyticsJournal::read();
    EXPECT_EQ(entries[0]["parameters"].ToString(), R"({"level":99,"launch":3,"fb_level":7})");
    EXPECT_EQ(entries[1]["parameters"].ToString(), R"({"launch":3,"level":99})");
    EXPECT_EQ(entries[2]["parameters"].ToString(), R"({"level":7,"launch":3})");

    clearJournal();
    Statistics2::logRealMoneyPayment(payment());
    EXPECT_THAT(received(), ElementsAre("facebook: Purchase Finished", "facebook: logPurchase",
                                        "devtodev: Purchase Finished", "adjust: paid",
                                        "engine: Payment.Success", "firebase: purchase_finished",
                                        "appsflyer: Purchase", "appmetrica: Purchase",
                                        "appmetrica: payment_succeed", "kochava: Purchase"));

    clearJournal();
    Statistics2::logRealMoneyPayment(payment());
    EXPECT_THAT(received("appmetrica"), IsEmpty()) << "it knows that transaction";
}

TEST_F(StatisticsTest, AServiceWithoutTheContextTakesTheCallersPairsOnlyWithAnEvent) {
    add<Statistics2_Kochava>({.events = {"won"}});
    add<Statistics2_AppMetrica>({});
    Statistics2::init();
    clearJournal();
    Statistics2::logLevelWin(7, {{"moves", 3}});
    Statistics2::logInnerMoneyPayment(
        {"booster", 2, 40, "crystals", "Boosters", {{"place", "shop"}}});
    Statistics2::logEvent("won", {{"moves", 3}});

    std::vector<std::string> parameters;
    for (const JSONObject& entry : AnalyticsJournal::read()) {
        parameters.push_back(entry["parameters"].ToString());
    }
    // Three calls give five entries. The level win loses "moves" and the purchase loses "place",
    // while the plain event keeps its pair in both entries. The two purchase entries differ just
    // in their last key, "type" or "currency".
    EXPECT_THAT(
        parameters,
        ElementsAre(
            R"({"level":7})",
            R"({"productId":"booster","category":"Boosters","price":40,"quantity":2,"type":"crystals"})",
            R"({"productId":"booster","category":"Boosters","price":40,"quantity":2,"currency":"crystals"})",
            R"({"moves":3})", R"({"moves":3})"));
}

TEST_F(StatisticsTest, AProviderThatFailsDoesNotSilenceTheNext) {
    addEveryProvider();
    clearJournal();
    RealMoneyReport broken = payment();
    // Without a price seven of the eight services receive nothing, and three errors are logged.
    // The engine's provider, fourth in the order, still gets its turn.
    broken.price.reset();
    Statistics2::logRealMoneyPayment(broken);

    EXPECT_THAT(received(), ElementsAre("engine: Payment.Success"));
    EXPECT_THAT(takeErrors(), SizeIs(3));
}

TEST_F(StatisticsTest, NoKeyReachesTheLogOrTheJournal) {
    addEveryProvider();
    // Shows that starting the providers did write to the log; otherwise the missing key below
    // would prove nothing.
    EXPECT_TRUE(hasLogged("Adjust: Init"));
    EXPECT_FALSE(hasLogged(SECRET));
    // The journal is not cleared in this test, so the entries from the start, where the keys are
    // handed over, are searched too.
    for (const JSONObject& entry : AnalyticsJournal::read()) {
        EXPECT_THAT(entry.ToString(), testing::Not(HasSubstr(SECRET)));
    }
}

TEST_F(StatisticsTest, TheJournalKeepsThatAPaymentWasReportedButNotItsIds) {
    addEveryProvider();
    clearJournal();
    // Random and long, so it cannot turn up in the journal by chance. It is placed in the
    // transaction id and inside the order id, since either could carry it out.
    const std::string paymentId = Guid::random().toString();
    RealMoneyReport report = payment();
    report.transactionId = paymentId;
    report.nativeProduct = makeRef<TestProduct>("order-" + paymentId);
    Statistics2::logRealMoneyPayment(report);
    EXPECT_THAT(received(), Contains("adjust: paid"));
    for (const JSONObject& entry : AnalyticsJournal::read()) {
        EXPECT_THAT(entry.ToString(), testing::Not(HasSubstr(paymentId)));
    }
    EXPECT_EQ(report.transactionId, paymentId) << "the report itself is left as it was";
}

TEST_F(StatisticsTest, OnlyARisingLevelIsReportedAndNothingWhileSilenced) {
    add<Statistics2_EngineAnalytics>();
    Statistics2::setPlayerContext({"player", 1, 4});
    Statistics2::init();
    // The second call must change nothing: "setUserId" is expected once.
    Statistics2::init();

    Statistics2::setDoNotReport(true);
    // Neither reported nor remembered. Were 9 taken as the player's level, the 5 below would no
    // longer be a rise.
    Statistics2::logLevelUp(9);
    Statistics2::setDoNotReport(false);
    // Starting from level 4, the first 5 is a rise and is reported; the second 5 and the 3 are
    // not. The level goes out as text padded to four digits, "0005".
    for (const int level : {5, 5, 3}) {
        Statistics2::logLevelUp(level);
    }
    EXPECT_THAT(received("engine"), ElementsAre("setUserId", "LevelUp"));
    EXPECT_EQ(lastReceived()["parameters"].ToString(), R"({"level":"0005"})");
}

TEST_F(StatisticsTest, AttributionTakesOnlyDirectEventsThatHaveAToken) {
    addEveryProvider();
    clearJournal();
    // Has a token but comes by the common route, so it does not reach Adjust. Of the direct events
    // "lost" has no token, which leaves the last one, sent as w2 with its number turned into text.
    Statistics2::logEvent("won");
    Statistics2_Adjust::logDirectEvent("lost", {});
    Statistics2_Adjust::logDirectEvent("won", {{"n", 2}});

    EXPECT_THAT(received("adjust"), ElementsAre("w2"));
    EXPECT_EQ(lastReceived()["parameters"].ToString(), R"({"n":"2"})");
}

TEST_F(StatisticsTest, OnlySampledPlayersReportAndANewIdReplacesTheOld) {
    const auto report = [](int segment, const char* playerId) {
        // Stored before the provider is made, so that it finds this segment instead of drawing
        // one. At a share of 0.3, segment 30 is still in and 31 is out.
        KeyValue::writeInt("Statistics2.DevToDev.segment", segment);
        makeRef<Statistics2_DevToDev>(DevToDevConfig{"app", SECRET, 0.3f})->setUserData({playerId});
    };
    report(31, "A");
    EXPECT_THAT(received(), IsEmpty());

    report(30, "A");
    EXPECT_THAT(received("devtodev"), ElementsAre("InitialUserData", "Initialize"));
    // A new provider object is made here too, yet the entry names A as the former id: it is
    // remembered beyond the object that first reported it.
    report(30, "B");
    EXPECT_EQ(AnalyticsJournal::read()[2]["arguments"].ToString(),
              R"({"userId":"A","newUserId":"B","level":0})");
}

TEST_F(StatisticsTest, ThePublisherHearsOfAMissionAndOfItsStep) {
    UWrenAnalytics::init();
    // One call gives two entries: the mission itself, and its step as a mission of type
    // "MergeTask_Steps" whose id joins the step's number and name, "3-intro". The first entry,
    // before them, has no mission fields and reads "/".
    UWrenAnalytics::logMissionStep("MergeTask", {}, "t1", 3, "intro");

    std::vector<std::string> missions;
    for (const JSONObject& entry : AnalyticsJournal::read()) {
        const auto mission = entry.get<JSONObject>("parameters");
        missions.push_back(mission.getString("missionType", "") + "/" +
                           mission.getString("missionID", ""));
    }
    EXPECT_THAT(missions, ElementsAre("/", "MergeTask/t1", "MergeTask_Steps/3-intro"));
}

TEST_F(StatisticsTest, AFramesLinesReachTheFileTogetherAtTheStartOfTheNext) {
    // The file has to be gone first, or the check that nothing is written yet could meet one left
    // from the start of the test.
    clearJournal();
    const std::string path = Application::persistentDataPath() + "/analytics.jsonl";
    AnalyticsJournal::write("test", "a");
    AnalyticsJournal::write("test", "b");
    EXPECT_FALSE(Files::exists(path));
    runFrames();
    EXPECT_THAT(Files::read(path).value_or(""), HasSubstr(R"("method":"b")"));
}

TEST_F(StatisticsTest, TheJournalStaysWithinItsCap) {
    // With its other fields each entry is a little over a third of the cap, so two fit and the
    // third does not. Dropping "a" would make room enough, but "b" goes with it and "c" is left
    // alone.
    const std::string filler(AnalyticsJournal::MAX_BYTES / 3, 'x');
    for (const char* method : {"a", "b", "c"}) {
        AnalyticsJournal::write("test", method, {{"filler", filler}});
    }
    EXPECT_THAT(received("test"), ElementsAre("c"));
}

} // namespace

/*
 * Installs configuration packages as a log-in does and reads them back through the static getters.
 * A package carries base entries and tests whose variants replace single lines of those entries.
 * The runner records what it hears, so the tests can tell a new start from a continued one.
 * Dropping the manager instance stands for a restart, and what is known after it must have been
 * stored outside that instance.
 */
#include "framework/remote_config/remote_config.h"

#include "core/json/json.h"
#include "framework/remote_config/remote_config_manager.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// A number line without intValue counts as unset: "zero" gives the caller's default, and "step[1]"
// ends its array. Type 3 holds thousandths, so 1500 reads as 1.5.
constexpr std::string_view ENTRIES = R"([{"key": "shop", "configLines": [
    {"key": "price", "dataType": 1, "intValue": 10},
    {"key": "zero", "dataType": 1},
    {"key": "rate", "dataType": 3, "intValue": 1500},
    {"key": "items", "dataType": 2, "stringValue": "a, b,,c"},
    {"key": "start", "dataType": 4, "stringValue": "2026-03-02T10:00:00.0000000+02:00"},
    {"key": "step[0]", "dataType": 1, "intValue": 3},
    {"key": "step[1]", "dataType": 1},
    {"key": "step[2]", "dataType": 1, "intValue": 5}]}])";

// The variant takes price from 10 to 5. Its rate has another type than the base line and therefore
// does not replace it.
constexpr std::string_view VARIANTS =
    R"([{"variantId": "cheap", "entries": [{"key": "shop", "configLines": [
    {"key": "price", "dataType": 1, "intValue": 5},
    {"key": "rate", "dataType": 2, "stringValue": "of another type"}]}]}])";

struct Runner : Object, IRemoteAbTestRunner {
    // Keeps this player out of tests meant for new players only.
    bool isNewPlayer() const override { return false; }
    void onNewTestStart(const RemoteAbTest&, const std::string& id) override {
        heard += "start " + id + ";";
    }
    void onTestContinue(const RemoteAbTest&, const std::string& id) override {
        heard += "go on " + id + ";";
    }

    std::string heard;
};

class RemoteConfigTest : public GameTest {
protected:
    /// Installs a package with one test, as a log-in does, and gives what the runner heard.
    std::string logIn(AbTestAudience audience, int maxAudience,
                      std::vector<std::string> finished = {}) {
        const JSONObject test{{"testId", "test"},
                              {"audience", audience},
                              {"maxAudience", maxAudience},
                              {"variants", JSONArray(VARIANTS)}};
        const JSONObject package{{"entries", JSONArray(ENTRIES)},
                                 {"activeTests", std::vector{test}},
                                 {"finishedTests", finished}};
        RemoteConfigManager::Instance().setRemoteConfig(
            JSONObject::read<RemoteConfigPackage>(package));
        // The package has to be installed first, since the tests to start come from it.
        await(RemoteConfigManager::Instance().initAbTests(runner_));
        // Empties the record, so each log-in returns only its own events.
        return std::exchange(runner_->heard, "");
    }

    static void restart() { RemoteConfigManager::removeInstance(); }
    static int price() { return RemoteConfig::getInt("shop", "price", -1); }

private:
    Ref<Runner> runner_ = makeRef<Runner>();
};

TEST_F(RemoteConfigTest, ReadsFallBackToTheirDefaults) {
    using namespace RemoteConfig;
    logIn(AbTestAudience::Unknown, 100);
    EXPECT_EQ(getInt("shop", "zero", 7), 7);
    EXPECT_FLOAT_EQ(getFloat("shop", "rate", 0), 1.5F);
    // The offset is applied: 10:00 at +02:00 is 08:00 UTC.
    EXPECT_EQ(getTime("shop", "start", {}), (CivilTime{2026, 3, 2, 8}));
    // Reading stops at the first unset index, so the 5 at index 2 is not reached.
    EXPECT_THAT(getIntEntryArray("shop", "step"), ElementsAre(3));
    // Only commas separate: the space before b and the empty piece both stay.
    EXPECT_THAT(readStringCommaSeparatedArray("shop", "items"), ElementsAre("a", " b", "", "c"));
    // The line exists, but a float line does not answer an integer read. It is reported as
    // missing, whereas the unset "zero" above is not.
    EXPECT_EQ(getInt("shop", "rate", 7), 7);
    EXPECT_FALSE(getBool("bank", "open"));
    EXPECT_THAT(takeErrors(), ElementsAre("[Remote config] Missing shop/rate",
                                          "[Remote config] Missing bank/open"));
}

TEST_F(RemoteConfigTest, AVariantOutlastsReauthenticationAndRestartUntilItsTestEnds) {
    EXPECT_EQ(logIn(AbTestAudience::AllPlayers, 100), "start cheap;go on cheap;");
    EXPECT_EQ(price(), 5);
    EXPECT_FLOAT_EQ(RemoteConfig::getFloat("shop", "rate", 0), 1.5F);

    // The same instance already runs the variant, so a second log-in tells the runner nothing.
    EXPECT_EQ(logIn(AbTestAudience::AllPlayers, 100), "");
    EXPECT_EQ(price(), 5);
    restart();
    // An audience of 0 admits nobody new, yet a player who already has the variant keeps it.
    EXPECT_EQ(logIn(AbTestAudience::AllPlayers, 0), "go on cheap;");

    restart();
    // Listing the test as finished ends the stored variant, so later log-ins read the base price
    // of 10.
    logIn(AbTestAudience::AllPlayers, 0, {"test"});
    restart();
    EXPECT_EQ(logIn(AbTestAudience::NewPlayersOnly, 100), "");
    EXPECT_EQ(logIn(AbTestAudience::AllPlayers, 100), "");
    EXPECT_EQ(price(), 10);
}

TEST_F(RemoteConfigTest, ARolloutReachesThePlayerAtTheirSegment) {
    EXPECT_EQ(logIn(AbTestAudience::StagedRollout, 100), "");
    // The segment is read from an instance about to be removed, so it must survive the restart for
    // the next checks to hold.
    const int segment = RemoteConfigManager::Instance().stagedRollouts().at(0).rolloutSegment;
    restart();
    logIn(AbTestAudience::StagedRollout, segment - 1);
    EXPECT_EQ(price(), 10);
    // The limit is inclusive: for a segment of 40, a maximum of 39 leaves the price at 10 and 40
    // gives 5.
    logIn(AbTestAudience::StagedRollout, segment);
    EXPECT_EQ(price(), 5);
    EXPECT_EQ(RemoteConfigManager::Instance().stagedRollouts().size(), 1U);
}

} // namespace

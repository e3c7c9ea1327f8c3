/*
 * Checks the event that pays back part of the crystals spent while it runs: the conditions for its
 * start, the sum it counts, the rounding of the reward and its collection. Spending goes through
 * the crystals manager, and the event's running total follows it only between start and end.
 * Remote settings can replace the share, the duration and the rule against repeating.
 */
#include "payback/crystals_pay_back_event_manager.h"

#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/remote_config/remote_config_manager.h"
#include "support/loaded_game.h"

namespace {

constexpr std::int64_t HOUR = 3'600'000;
constexpr std::int64_t DAY = 24 * HOUR;

class PaybackTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(10);
        addCrystals(25); // 50 with what a new player has.
    }

    static void addCrystals(int crystals) {
        CrystalsManager::Instance().cheatAddCrystals(crystals);
    }

    static CrystalsPayBackEventManager& payback() {
        return CrystalsPayBackEventManager::Instance();
    }

    static void spend(int crystals) {
        CrystalsManager::Instance().subtractCrystals("test", crystals, RefererCategory::Unknown);
    }

    // Changes one line in a package taken from the current configuration and hands the whole
    // package back, so lines set by earlier calls stay in force.
    static void setRemote(const char* key, RemoteConfigDataType type, int value) {
        RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
        package.getOrCreate(CrystalsPayBackEventManager::FEATURE_KEY)
            .configLines.set(key, {key, type, value, {}});
        RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
    }
};

TEST_F(PaybackTest, AnEventStartsAtLevelTenWithFiftyCrystalsAndOnlyOnceByDefault) {
    setPlayerLevel(9);
    EXPECT_FALSE(payback().tryToStartEvent());
    setPlayerLevel(10);
    ASSERT_EQ(CrystalsManager::Instance().crystals().value(), 50);
    ASSERT_TRUE(payback().tryToStartEvent());
    EXPECT_TRUE(payback().isEventActive());
    EXPECT_EQ(payback().getEventEndTime().timeSince(BackendTime::Now()), DAY);
    ASSERT_TRUE(sync());

    // A second past the end, so the check does not rest on the exact limit.
    skipTime(DAY + 1000);
    EXPECT_FALSE(payback().isEventActive());
    skipTime(16 * DAY);
    EXPECT_FALSE(payback().tryToStartEvent()) << "not repetitive";
    // Only this setting changes between the refusal above and the start below, which shows that
    // the wait was already long enough.
    setRemote(CrystalsPayBackEventManager::REPEAT_EVENT_CONFIG, RemoteConfigDataType::Integer, 1);
    EXPECT_TRUE(payback().tryToStartEvent()) << "15 days after the end";
}

TEST_F(PaybackTest, SpendingsDuringTheEventPayBackATenthRoundedHalfToEven) {
    spend(5);
    EXPECT_EQ(CrystalsPayBackEventManager::spentCrystals(), 0) << "before the event";
    payback().forceStartEvent();
    // Leaves 545 crystals, enough for the 105 spent during the event and the 50 after it.
    addCrystals(500);
    // A tenth of 95 is 9.5, which rounds to the even 10, so 95 is the least spending that pays 10.
    EXPECT_EQ(CrystalsPayBackEventManager::crystalsToSpendForPayback(), 95);
    struct Case {
        int spent;
        int payBack;
        int toSpend;
    };
    // In the running total: 8.5 goes down to 8, 9.5 up to 10. What is below 10 is never paid, so
    // the player is told what is still to spend before anything is.
    const Case cases[] = {{45, 4, 50}, {85, 8, 10}, {94, 9, 1}, {95, 10, 0}, {105, 10, 0}};
    int total = 0;
    for (const Case& each : cases) {
        // The cases give running totals, so only the difference is spent: 45, then 40, 9, 1 and
        // 10. At 105 the share is 10.5, which goes down to the even 10.
        spend(each.spent - total);
        total = each.spent;
        EXPECT_EQ(CrystalsPayBackEventManager::payBack(), each.payBack) << each.spent;
        EXPECT_EQ(CrystalsPayBackEventManager::crystalsToSpendForPayback(), each.toSpend)
            << each.spent;
    }
    // One for each case; the spending before the start is not counted.
    EXPECT_EQ(payback().eventData().crystalsPurchaseCount, 5);
    ASSERT_TRUE(sync());
    EXPECT_EQ(CrystalsPayBackEventManager::spentCrystals(), 105);

    skipTime(DAY + 1000);
    // The event is over but its reward is not collected yet; this spending must not raise it.
    spend(50);
    EXPECT_EQ(CrystalsPayBackEventManager::spentCrystals(), 105) << "after its end";
    ASSERT_TRUE(CrystalsPayBackEventManager::needToCollectReward());
    // Read after the late spending, so the difference below is the reward alone.
    const int crystals = CrystalsManager::Instance().crystals().value();
    payback().collectReward();
    EXPECT_EQ(CrystalsManager::Instance().crystals().value() - crystals, 10);
    // Collecting clears the total, so the same spending cannot pay twice.
    EXPECT_EQ(CrystalsPayBackEventManager::spentCrystals(), 0);
    ASSERT_TRUE(sync());
}

TEST_F(PaybackTest, TheRemoteShareAndDurationReplaceTheDefaults) {
    // A float arrives in thousandths; 0 gives the default.
    setRemote(CrystalsPayBackEventManager::PART_OF_PAYBACK_CONFIG, RemoteConfigDataType::Float,
              250);
    setRemote(CrystalsPayBackEventManager::EVENT_DURATION_HOURS_CONFIG,
              RemoteConfigDataType::Integer, 0);
    EXPECT_FLOAT_EQ(CrystalsPayBackEventManager::partOfPayback(), 0.25f);
    // 37 crystals would give 9.25 and round to 9, so 38 is the first amount that reaches 10.
    EXPECT_EQ(CrystalsPayBackEventManager::crystalsToSpendForPayback(), 38) << "9.5 pays 10";
    EXPECT_EQ(CrystalsPayBackEventManager::eventDurationHours(), 24);
}

} // namespace

/*
 * Plays a battle pass season from start to finish on a loaded game. The remote config opens a
 * window for the fourth season, merges are added to the player's analytics counter, and the
 * manager turns them into stages, rewards and grand prizes. The clock decides when the season is
 * over, and a gold pass waits in the balances until a season can take it up. Setup therefore comes
 * first: without the open window the expected season would not start.
 */
#include "season/battle_pass_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "economy/energy/energy_manager.h"
#include "economy/wallet/balances_manager.h"
#include "framework/remote_config/remote_config_manager.h"
#include "support/loaded_game.h"

namespace {

// The LL suffix makes the product 64 bits wide. Thirty days are 2,592,000,000 ms, more than a
// 32-bit int holds.
constexpr std::int64_t DAY = 24LL * 60 * 60 * 1000;
constexpr const char* SEASON = "battle-pass-season-pass-4-2026";

class BattlePassManagerTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(4);
        openSeasonFour();
    }

    /// The fourth season's window from March to May of the test's year, under an id of that year.
    static void openSeasonFour() {
        // Edits a copy of the whole package, so other entries stay as they are, and nothing
        // changes for the game until setRemoteConfig() hands it back.
        RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
        RemoteConfigEntry& entry = package.getOrCreate("battlePass");
        entry.id = "battlePass";
        const auto line = [&](std::string key, RemoteConfigDataType type, std::string text) {
            entry.configLines[key] = {.key = key, .dataType = type, .stringValue = std::move(text)};
        };
        line("season4.eventId", RemoteConfigDataType::String, SEASON);
        line("season4.startDate", RemoteConfigDataType::DeviceDate, "2026-03-01T00:00:00");
        line("season4.finishDate", RemoteConfigDataType::DeviceDate, "2026-05-31T00:00:00");
        RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
    }

    static BattlePassManager& pass() { return BattlePassManager::Instance(); }
    // The season keeps no merge counter of its own here: the count grows in the analytics data,
    // and updatePinStatus() makes the pass catch up with it.
    static void merge(int count) {
        AnalyticsManager::Instance().userInfo()->mergedItems += count;
        pass().updatePinStatus();
    }
    static int goldBalance() {
        return BalancesManager::Instance().getBalance("battlePassGold").value();
    }
};

} // namespace

TEST_F(BattlePassManagerTest, ASeasonStartsOnceInItsWindowAndItsStagesFollowTheMerges) {
    const Ref<BattlePassSeason> season = pass().startNewBattlePass();
    ASSERT_TRUE(season);
    EXPECT_EQ(season->battlePassId(), SEASON);
    EXPECT_TRUE(pass().isBattlePassActive());
    EXPECT_EQ(pass().startNewBattlePass(), nullptr) << "one season at a time";
    // The end lies 30 days after the start itself, whatever is left of the window that allowed the
    // start.
    EXPECT_EQ(pass().getEnd().timeSince(BackendTime::BackendNow()), 30 * DAY);
    EXPECT_EQ(pass().readyToTakeRewards().value(), 1) << "the free reward of stage 0";

    // Stage 1 takes 80 points at one per merge: 79 leave the season at stage 0 and the next one
    // lifts it. The free reward of stage 0 is still untaken, so two are ready then.
    merge(79);
    EXPECT_EQ(pass().getCurrentStage(), 0);
    merge(1);
    EXPECT_EQ(pass().getCurrentStage(), 1);
    EXPECT_EQ(pass().readyToTakeRewards().value(), 2);
    EXPECT_EQ(pass().getBattlePassButtonStatePassFree(1), BattlePassState::ReadyToTake);
    // The stage is reached, but without the gold pass its royal reward can be seen and not taken.
    EXPECT_EQ(pass().getBattlePassButtonStatePassRoyal(1), BattlePassState::Available);
    pass().givePrize(pass().getBattlePassRewardInfo(1)->rewardPassFree, 1, false);
    EXPECT_EQ(pass().getBattlePassButtonStatePassFree(1), BattlePassState::Taken);
    EXPECT_EQ(pass().readyToTakeRewards().value(), 1);

    // 80 merges are done already, so the total becomes 10945 + 499. All stages are complete, and
    // the grand prize needs 500 points beyond them, one more than there are.
    merge(10945 - 80 + 499);
    EXPECT_TRUE(pass().isBattlePassDone());
    EXPECT_FALSE(pass().isGrandPrizeReadyToTake());
    merge(1);
    EXPECT_TRUE(pass().isGrandPrizeReadyToTake());
    pass().giveGrandPrize(pass().getRandomGrandPrize());
    // Taking the prize uses up those 500 points, so the same merges cannot earn it twice.
    EXPECT_FALSE(pass().isGrandPrizeReadyToTake());
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_EQ(BattlePassManager::activeStatus()->grandPrizeTaken, 1);
    // The free reward of stage 0 was never taken, so after the new log-in the list holds stage 1
    // alone.
    EXPECT_EQ(BattlePassManager::activeStatus()->prizesGot, std::vector{1});
}

// The balance is put in by hand, as only a payment may add it on the server: nothing syncs here.
TEST_F(BattlePassManagerTest, ASeasonIsOverFromTheMillisecondOfItsEnd) {
    ASSERT_TRUE(pass().startNewBattlePass());
    const BackendTime end = pass().getEnd();
    EXPECT_EQ(end.timeSince(BackendTime::BackendNow()), 30 * DAY);
    // The clock alone moves: a frame would move it on as well.
    Clock::advance(30 * DAY - 1);
    // One millisecond before the end the season still runs; at the end itself it is over, unlike a
    // sale, which runs through that millisecond.
    EXPECT_FALSE(pass().isBattlePassTimeEnded());
    Clock::advance(1);
    EXPECT_TRUE(pass().isBattlePassTimeEnded());
    EXPECT_EQ(pass().getEnd(), end);
}

TEST_F(BattlePassManagerTest, ABoughtGoldPassWaitsForASeasonAndThenFillsTheEnergy) {
    BalancesManager::Instance().addToBalance("battlePassGold", 1);
    runFrames();
    EXPECT_EQ(goldBalance(), 1) << "no season to hold it";

    ASSERT_TRUE(pass().startNewBattlePass());
    merge(80);
    // The waiting pass has moved from the balance into the season. The royal reward of stage 0 is
    // then taken at once, while that of stage 1 waits for the player.
    EXPECT_EQ(goldBalance(), 0);
    EXPECT_TRUE(pass().isRoyalActive());
    EXPECT_EQ(pass().getBattlePassButtonStatePassRoyal(0), BattlePassState::Taken);
    EXPECT_EQ(pass().getBattlePassButtonStatePassRoyal(1), BattlePassState::ReadyToTake);
    // Read while the gold pass is active, so the later drop of 20 is the part of the maximum that
    // ends with the season.
    const int gold = EnergyManager::Instance().maxEnergy().value();

    skipTime(30 * DAY);
    EXPECT_TRUE(pass().isBattlePassTimeEnded());
    const std::optional<TransactionBenefit> paid = pass().stopActiveBattlePass();
    ASSERT_TRUE(paid);
    EXPECT_FALSE(pass().isBattlePassActive());
    EXPECT_EQ(EnergyManager::Instance().maxEnergy().value(), gold - 20);
    const Ref<BattlePassSeason> next = pass().startNewBattlePass();
    ASSERT_TRUE(next) << "the first season's window has opened meanwhile";
    EXPECT_EQ(next->battlePassId(), "battle-pass-season-pass-2026")
        << "a finished season never starts again";
}

/*
 * Checks the table of battle pass seasons and what the remote config can change in it. One test
 * goes through the seasons and compares stages, points, milestones and products. The other swaps
 * the config lines and asks the same factories again for ids, dates and whether a season is
 * enabled. Since the config is shared by the whole game, it is thrown away after each test.
 */
#include "season/battle_pass_seasons.h"

#include "core/json/json.h"
#include "framework/remote_config/remote_config_manager.h"
#include "support/loaded_game.h"

#include <numeric>

namespace {

/// In place of what the server gave for the season pass.
void useBattlePassLines(const std::vector<RemoteConfigLine>& lines) {
    RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
    RemoteConfigEntry& entry = package.getOrCreate("battlePass");
    entry.configLines = {};
    for (const RemoteConfigLine& line : lines) {
        entry.configLines[line.key] = line;
    }
    RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
}

RemoteConfigLine line(std::string key, RemoteConfigDataType type, std::string text) {
    return {.key = key, .dataType = type, .stringValue = std::move(text)};
}

std::vector<int> milestoneStagesOf(const BattlePassSeason& season) {
    std::vector<int> stages;
    for (const BattlePassRewardsInfo& row : season.getPrizesList()) {
        if (row.isMilestone()) {
            stages.push_back(row.stage);
        }
    }
    return stages;
}

class BattlePassSeasonsTest : public LoadedGameTest {
protected:
    // The changed config lives in a singleton and would otherwise reach the next test.
    void TearDown() override {
        RemoteConfigManager::removeInstance();
        LoadedGameTest::TearDown();
    }
};

} // namespace

TEST_F(BattlePassSeasonsTest, EverySeasonHas36StagesOf10945PointsAndTheLaterOnesThreeMilestones) {
    const std::vector<BattlePassSeasonFactory> factories = makeBattlePassFactories();
    ASSERT_EQ(factories.size(), 9u);
    for (std::size_t index = 0; index < factories.size(); ++index) {
        const Ref<BattlePassSeason> season = factories[index].getBattlePassEvent();
        SCOPED_TRACE(season->battlePassId());
        const auto& prizes = season->getPrizesList();
        ASSERT_EQ(prizes.size(), 36u);
        // Comparing addresses shows that a season hands out one and the same list, not a new one
        // per call.
        EXPECT_EQ(&prizes, &season->getPrizesList());
        EXPECT_EQ(prizes[35].stage, 35);
        EXPECT_EQ(std::accumulate(prizes.begin(), prizes.end(), 0,
                                  [](int sum, const BattlePassRewardsInfo& row) {
                                      return sum + row.pointsRequired;
                                  }),
                  10945);
        EXPECT_EQ(prizes[0].rewardPassRoyal.crystals, 100);
        // The index counts from 0, so 4 is the fifth season, the first with milestones. The
        // product changes one season earlier, at index 3.
        const bool later = index >= 4;
        const std::vector<int> milestones = later ? std::vector{1, 15, 35} : std::vector<int>{};
        EXPECT_EQ(milestoneStagesOf(*season), milestones);
        EXPECT_EQ(season->paymentProduct().ToString(),
                  index < 3 ? "p_5:battle_pass_season_pass" : "p_7:battle_pass_season_pass_v2");
        EXPECT_EQ(season->getGrandPrizeItems().size(), 5u);
    }
    const Ref<BattlePassSeason> fifth = factories[4].getBattlePassEvent();
    EXPECT_EQ(fifth->battlePassId(), "battle-pass-season-pass-5-2026") << "the server's id";
    EXPECT_EQ(fifth->getPrizesList()[1].rewardPassRoyal.avatars,
              std::vector<std::string>{"season-pass-5-royal"});
    EXPECT_TRUE(fifth->getPrizesList()[35].milestoneVariants->back().isRoyal);
    // The LL suffix keeps 31 days, 2,678,400,000 ms, from overflowing an int.
    EXPECT_EQ(factories[8].getBattlePassEvent()->battlePassDuration(), 31LL * 24 * 3600 * 1000);
}

TEST_F(BattlePassSeasonsTest, TheRemoteEntryMovesAWindowRenamesASeasonAndSwitchesSeasonsOff) {
    const std::vector<BattlePassSeasonFactory> factories = makeBattlePassFactories();
    // Kept through the config changes below: a factory looks the config up when asked, so it need
    // not be made again.
    const BattlePassSeasonFactory& fifth = factories[4];
    // Without any lines the season falls back to its built-in id and to its window in 2022.
    useBattlePassLines({});
    EXPECT_EQ(fifth.battlePassId(), "battle-pass-season-pass-5");
    EXPECT_EQ(fifth.startBattlePassMinDate(),
              BackendTime::createFromDeviceTime({.year = 2022, .month = 8, .day = 1}));
    EXPECT_EQ(fifth.battlePassFinishDate(),
              BackendTime::createFromDeviceTime({.year = 2022, .month = 8, .day = 31}));

    using enum RemoteConfigDataType;
    useBattlePassLines({line("season5.eventId", String, "battle-pass-season-pass-5-2026"),
                        line("season5.startDate", DeviceDate, "2026-08-01T00:00:00"),
                        line("season5.finishDate", DeviceDate, "2026-08-31T00:00:00"),
                        {.key = "disableBattleSeasonPass", .dataType = Integer, .intValue = 1}});
    EXPECT_EQ(fifth.battlePassId(), "battle-pass-season-pass-5-2026");
    EXPECT_EQ(fifth.getBattlePassEvent()->battlePassId(), "battle-pass-season-pass-5-2026");
    EXPECT_EQ(fifth.startBattlePassMinDate(),
              BackendTime::createFromDeviceTime({.year = 2026, .month = 8, .day = 1}));
    EXPECT_EQ(fifth.battlePassFinishDate(),
              BackendTime::createFromDeviceTime({.year = 2026, .month = 8, .day = 31}));
    // Lines are found by season number, so those for season 5 leave the fourth with its built-in
    // id.
    EXPECT_EQ(factories[3].battlePassId(), "battle-pass-season-pass-4");
    for (std::size_t index = 0; index < factories.size(); ++index) {
        // The general switch turns off just the first three seasons, index 0 to 2.
        EXPECT_EQ(factories[index].isFeatureEnabled(), index >= 3) << index;
    }

    // From the fourth season on, each has a switch of its own.
    useBattlePassLines({{.key = "disableBattleSeasonPass4", .dataType = Integer, .intValue = 1},
                        {.key = "disableBattleSeasonPass9", .dataType = Integer, .intValue = 1}});
    for (std::size_t index = 0; index < factories.size(); ++index) {
        // The keys count seasons from 1, so 4 and 9 stand for index 3 and 8. The first three are
        // enabled again, because the general switch went with the replaced lines.
        EXPECT_EQ(factories[index].isFeatureEnabled(), index != 3 && index != 8) << index;
    }
}

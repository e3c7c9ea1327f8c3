/*
 * Checks the free video prize: the amounts its reward kinds can draw, and when an offer may start,
 * run out and be followed by another. The offer tests drive one shared manager through the harness
 * clock, so each skip of time counts from where the last one left it. The next offer is measured
 * from the end of the previous one, whether that end came by time or by a watched video.
 */
#include "free_video_prize/free_video_prize_manager.h"

#include "analytics/session_manager.h"
#include "free_video_prize/free_video_prize_rewards.h"
#include "support/loaded_game.h"

#include <set>

namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t HOUR = 60 * MINUTE;

class FreeVideoPrizeTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(4);
        // The harness is the first launch; offers wait for the third.
        SessionManager::init();
        SessionManager::init();
    }

    static FreeVideoPrizeManager& prize() { return FreeVideoPrizeManager::Instance(); }
};

TEST_F(FreeVideoPrizeTest, EachKindGivesItsAmountsRoundedDownToItsStep) {
    const auto& kinds = FreeVideoPrizeRewards::rewards();
    ASSERT_EQ(kinds.size(), 3u);
    std::set<int> crystals, coins, energy;
    // Each draw is random, so the sets gather the distinct amounts over many draws. They must
    // match exactly: a missing amount fails as surely as one off the step, which is 1 for
    // crystals, 25 for coins and 5 for energy.
    for (int draw = 0; draw < 2000; ++draw) {
        crystals.insert(kinds[0]->getReward().crystals);
        coins.insert(kinds[1]->getReward().coins);
        energy.insert(kinds[2]->getReward().energy);
    }
    EXPECT_EQ(crystals, (std::set<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(coins, (std::set<int>{50, 75, 100, 125, 150, 175, 200, 225, 250}));
    EXPECT_EQ(energy, (std::set<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
}

TEST_F(FreeVideoPrizeTest, AnOfferLastsTenMinutesAndTheNextComesSixHoursAfterItsEnd) {
    setPlayerLevel(3);
    EXPECT_FALSE(prize().tryStartNewFreeVideoPrizeOffer());
    setPlayerLevel(4);
    ASSERT_TRUE(prize().tryStartNewFreeVideoPrizeOffer());
    EXPECT_TRUE(FreeVideoPrizeManager::isFreeVideoPrizeActive());
    EXPECT_EQ(FreeVideoPrizeManager::getEventFinishTime().timeSince(BackendTime::Now()),
              10 * MINUTE);
    // The prize is read twice because a fresh draw at each call could show one amount and grant
    // another.
    const TransactionBenefit shown = prize().getFreeVideoPrizeReward();
    EXPECT_EQ(prize().getFreeVideoPrizeReward().coins, shown.coins) << "the same prize";
    EXPECT_FALSE(prize().tryStartNewFreeVideoPrizeOffer());

    skipTime(10 * MINUTE);
    EXPECT_FALSE(FreeVideoPrizeManager::isFreeVideoPrizeActive());
    // One minute short of six hours after the end is still too early; the minute skipped next
    // reaches the limit, which itself counts as open.
    skipTime(6 * HOUR - MINUTE);
    EXPECT_FALSE(prize().tryStartNewFreeVideoPrizeOffer());
    skipTime(MINUTE);
    EXPECT_TRUE(prize().tryStartNewFreeVideoPrizeOffer());
    ASSERT_TRUE(sync());
}

TEST_F(FreeVideoPrizeTest, AWatchedVideoGrantsThePrizeShownAndMovesTheNextOffer) {
    ASSERT_TRUE(prize().tryStartNewFreeVideoPrizeOffer());
    // Two of the ten minutes have gone, so giving the prize moves the end forward by eight. The
    // six hours below therefore run from this moment and not from the planned end.
    skipTime(2 * MINUTE);
    prize().giveFreeVideoPrizeReward();
    EXPECT_FALSE(FreeVideoPrizeManager::isFreeVideoPrizeActive());
    EXPECT_EQ(FreeVideoPrizeManager::getEventFinishTime(), BackendTime::Now());
    skipTime(6 * HOUR - MINUTE);
    EXPECT_FALSE(prize().tryStartNewFreeVideoPrizeOffer());
    skipTime(MINUTE);
    EXPECT_TRUE(prize().tryStartNewFreeVideoPrizeOffer());
    ASSERT_TRUE(sync());
}

} // namespace

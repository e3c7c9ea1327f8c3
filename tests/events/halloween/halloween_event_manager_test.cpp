/*
 * Takes the Halloween event from its start to its end on a test clock, with candies as its measure
 * of progress. Added candies put stages on a pending list, and collecting them moves the stages to
 * the obtained list and grants their decors. The candy bag offer fills all stages at once in
 * exchange for a paid balance unit, while the store sells bags for a video or crystals. The tests
 * compare the event's record with what is shown to the player and use sync() before checking what
 * the player owns.
 */
#include "events/halloween/halloween_event_manager.h"

#include "analytics/session_manager.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "world/progress/player_worlds.h"

#include <algorithm>

namespace {

constexpr std::int64_t DAY = 24LL * 3'600'000;

class HalloweenEventManagerTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(7);
        // The event starts from the second launch on the device.
        SessionManager::init();
        SessionManager::init();
    }
    // Five days into the eighteen, well away from both ends, so that a test can skip a day and
    // still be inside the event.
    void startEvent() { skipTo(HalloweenEventManager::eventStartTime() + 5 * DAY); }

    static HalloweenEventManager& event() { return HalloweenEventManager::Instance(); }
    static const PlayerHalloweenEvent& record() { return HalloweenEventManager::eventStatus(); }
    void skipTo(BackendTime time) { skipTime(time.timeSince(BackendTime::Now())); }
    // Counts the matching lines logged so far, so a second report of the same end would show up as
    // 2.
    int endLogs() const {
        return static_cast<int>(std::ranges::count_if(loggedLines(), [](const std::string& line) {
            return line.find("CandiesObtainedToEndOfEvent") != std::string::npos;
        }));
    }
    // A world or task that the player has no record of counts as not owned, so the check also
    // works before anything has been granted.
    static bool ownsAvatarDecor(int taskId, int serverId) {
        const PlayerWorld* world =
            Api::Instance().currentPlayer()->worlds->getWorld("episode-avatar");
        const CompletedTask* task = world ? world->getTask(taskId) : nullptr;
        return task && task->isBought(serverId);
    }
};

TEST_F(HalloweenEventManagerTest, RunsEighteenDaysFromItsStartAndLogsItsEndOnce) {
    const BackendTime start = HalloweenEventManager::eventStartTime();
    EXPECT_EQ(start.toDeviceDate().month, 10);
    EXPECT_EQ(start.toDeviceDate().day, 15);
    EXPECT_FALSE(event().isHalloweenEventActive()) << "not in the months before its start";
    // The start belongs to the event, but the second before it does not.
    skipTo(start - 1000);
    EXPECT_FALSE(event().isHalloweenEventActive()) << "nor in its last second";
    skipTo(start);
    EXPECT_TRUE(event().isHalloweenEventActive());
    setPlayerLevel(6);
    EXPECT_FALSE(event().isHalloweenEventActive()) << "from level 7";
    setPlayerLevel(7);

    skipTo(start + HalloweenEventManager::EVENT_DURATION - 1000);
    EXPECT_TRUE(event().isHalloweenEventActive());
    EXPECT_EQ(endLogs(), 0);
    skipTo(start + HalloweenEventManager::EVENT_DURATION + 1000);
    EXPECT_FALSE(event().isHalloweenEventActive());
    // Asked a second time after the end, because the report must not be repeated with each
    // question; analyticsSend in the record marks it as made.
    EXPECT_FALSE(event().isHalloweenEventActive());
    EXPECT_EQ(endLogs(), 1);
    EXPECT_TRUE(record().analyticsSend);
    ASSERT_TRUE(sync());
}

TEST_F(HalloweenEventManagerTest, CandiesReachStagesThatAreCollectedOnceNewestFirst) {
    startEvent();
    // Neither zero nor a negative amount may change the count or reach a stage.
    event().addCandies(0);
    event().addCandies(-3);
    EXPECT_EQ(record().candies, 0);
    EXPECT_FALSE(event().getRewards().has_value()) << "nothing is pending";

    event().addCandies(40);
    // 40 candies are still short of the first stage at 50; the total of 150 then reaches three
    // stages in one step, and all of them have to be pending.
    event().addCandies(110);
    EXPECT_EQ(record().pendingRewards, (std::vector<int>{1, 2, 3}));
    // This call does more than read: it grants the pending stages and moves them to the obtained
    // list, which is why asking again gives nothing.
    const std::optional<TransactionItems> shown = event().getRewards();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->size(), 5u) << "two, one and two decors of the three stages";
    EXPECT_EQ(record().obtainedRewards, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(record().pendingRewards.empty());
    EXPECT_FALSE(event().getRewards().has_value()) << "granted once";
    ASSERT_TRUE(sync());
    // The first two decors belong to the player once their stages are collected; the third stays
    // out of reach for now.
    EXPECT_TRUE(ownsAvatarDecor(9, 15));
    EXPECT_TRUE(ownsAvatarDecor(6, 35));
    EXPECT_FALSE(ownsAvatarDecor(2, 48));

    event().addCandies(190);
    // At 340 the bag isn't full yet, so all 32 are taken and the total becomes 372. The next 5
    // arrive when it is full and are dropped.
    event().addCandies(32);
    EXPECT_EQ(record().candies, 372) << "the last candy item is not cut to fit";
    EXPECT_FLOAT_EQ(event().getEventProgress(), 1);
    event().addCandies(5);
    EXPECT_EQ(record().candies, 372) << "a full bag takes no more while the event runs";
    // Of the seven stage decors five went with the first three stages, leaving two for the last
    // two; 6 is merely the upper limit of the list.
    EXPECT_EQ(event().getPendingRewardsToShow(6).size(), 2u);
    ASSERT_TRUE(sync());
}

TEST_F(HalloweenEventManagerTest, TheBarGivesEachStageAnEqualShare) {
    startEvent();
    EXPECT_FLOAT_EQ(event().getEventProgress(), 0);
    event().addCandies(25);
    // With five stages each one fills 0.2 of the bar, whatever its number of candies: 25 of the
    // first 50 give half a share, 0.1. At 200 there are three full shares and half of the fourth,
    // 0.6 + 0.1.
    EXPECT_FLOAT_EQ(event().getEventProgress(), 0.1f);
    event().addCandies(175);
    EXPECT_FLOAT_EQ(event().getEventProgress(), 0.7f) << "halfway from 150 to 250";
}

TEST_F(HalloweenEventManagerTest, TheCandyBagGrantsEveryStageAndItsOwnLookOncePerUnit) {
    startEvent();
    EXPECT_FALSE(event().getCandyBagOfferReward().has_value()) << "not without the paid unit";
    EXPECT_FALSE(record().candyBagOfferObtained);

    event().addCandies(350);
    EXPECT_EQ(event().getPendingRewardsToShow(6).size(), 6u)
        << "seven decors of the five stages, less the last of the reversed list";
    // Clears the candies and pending stages from the check above, so that the bag has to fill an
    // empty record.
    event().resetEvent();

    // What the purchase's price list adds.
    BalancesManager::Instance().addToBalance(HalloweenEventManager::CANDY_BAG_OFFER_PASS, 1);
    // Uses up the unit, raises the candies to the maximum and obtains all five stages, even though
    // the returned list shows just some of their decors. Without a unit it returns nothing and
    // leaves the record alone, as tested first.
    const std::optional<TransactionItems> shown = event().getCandyBagOfferReward();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->size(), 6u) << "four of the seven stage decors, the bag's decor and avatar";
    EXPECT_EQ(record().candies, HalloweenEventManager::MAX_CANDIES_TO_GET);
    EXPECT_EQ(record().obtainedRewards, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(record().candyBagOfferObtained);
    EXPECT_TRUE(event().allRewardsObtained());
    EXPECT_FALSE(HalloweenEventManager::haveCandyBagOfferBalance());
    EXPECT_FALSE(event().getCandyBagOfferReward().has_value());
    const auto& avatars = Api::Instance().currentPlayer()->coreData.unlockedAvatars;
    EXPECT_NE(std::ranges::find(avatars, "halloween-event-2"), avatars.end());
}

TEST_F(HalloweenEventManagerTest, StoreBagsSellForAVideoOnceADayAndForCrystals) {
    startEvent();
    const HalloweenStoreOffer& store = event().storeOffer();
    std::vector<MergeOfferItem> offers = store.offerItems();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].currency, MergeOfferItem::Currency::Video);
    EXPECT_EQ(offers[0].itemQuantity.amount, 1);
    EXPECT_EQ(offers[1].price, 40);
    EXPECT_EQ(offers[2].price, 70);

    // Marks today's video as used. The list fetched earlier doesn't follow, so the offers have to
    // be requested again.
    event().setRvRewardTime();
    offers = store.offerItems();
    EXPECT_EQ(offers[0].itemQuantity.amount, 0);
    EXPECT_FALSE(offers[0].isInfinite);
    skipTime(DAY);
    EXPECT_EQ(store.offerItems()[0].itemQuantity.amount, 1) << "back the next device day";

    CrystalsManager& crystals = CrystalsManager::Instance();
    // Brings the balance to exactly 40, whatever it was before; the difference may be negative.
    // That is enough for the cheaper bag and too little for the one at 70.
    crystals.cheatAddCrystals(40 - crystals.crystals().value());
    bool ended = false;
    EXPECT_FALSE(store.buyOfferItem(RefererCategory::GameStoreHalloweenChests, event().eventInfo(),
                                    offers[2], [&ended] { ended = true; }))
        << "70 crystals are too many";
    EXPECT_TRUE(store.buyOfferItem(RefererCategory::GameStoreHalloweenChests, event().eventInfo(),
                                   offers[1], [&ended] { ended = true; }));
    EXPECT_TRUE(ended);
    EXPECT_EQ(crystals.crystals().value(), 0);
    // The bought bag goes to the front of the board's pending content.
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()).front(), "halloween-creator:1");
    ASSERT_TRUE(sync());
}

TEST_F(HalloweenEventManagerTest, TheInitialGiftGivesABagABoosterAndAnAvatar) {
    startEvent();
    event().getInitialReward();
    EXPECT_TRUE(record().initialRewardObtained);
    const std::vector<std::string> pending = idsOf(mainBoard().pendingContent().value());
    // Searched for rather than compared with a full list, because other items may be pending on
    // the board as well.
    EXPECT_NE(std::ranges::find(pending, "halloween-creator:0"), pending.end());
    EXPECT_NE(std::ranges::find(pending, "booster-split-item:2"), pending.end());
    ASSERT_TRUE(sync());
    // Fetched after the exchange, so the avatar is looked up in the record as it stands once the
    // server has answered.
    const auto& avatars = Api::Instance().currentPlayer()->coreData.unlockedAvatars;
    EXPECT_NE(std::ranges::find(avatars, "halloween-event-1"), avatars.end());
}

} // namespace

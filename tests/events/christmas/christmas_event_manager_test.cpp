/*
 * Runs the Christmas event through its whole life on a test clock: who is eligible, how lollipops
 * are earned and spent in a shop of fifteen offers, how every fifth purchase reaches a stage, and
 * what carries over to the next December. A purchase only reports the stage it reached; a separate
 * call grants that reward, so the two steps are tested apart. The event's record, the lollipop
 * balance and the wallets are shared state that each step builds on, and sync() confirms them with
 * the server. The last tests cover the sales and pictures that depend on the event.
 */
#include "events/christmas/christmas_event_manager.h"

#include "economy/energy/energy_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "events/christmas/christmas_table_event.h"
#include "framework/remote_config/remote_config_manager.h"
#include "hero_decor/christmas_decor_sale.h"
#include "platform/base/clock.h"
#include "sales/incremental_offer_sales.h"
#include "sales/sale_manager.h"
#include "support/loaded_game.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

#include <algorithm>

namespace {

constexpr std::int64_t DAY = ChristmasEventManager::DAY;
/// From the harness's Monday 2 March 2026 to Saturday 5 December, in the event's first week.
constexpr std::int64_t TO_DECEMBER_5 = 278 * DAY;

// Starts each test at level 7 on 5 December, with the event running and no lollipops held.
class ChristmasEventManagerTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(7);
        // The harness's device is on its first launch; the event waits for the second.
        setLine("christmasEventMinSession", 1);
        skipTime(TO_DECEMBER_5);
    }

    // Changes a copy of the current package and hands the whole of it back, so other configuration
    // stays as it was; the event's entry is created if it isn't there yet.
    static void setLine(const char* key, int value) {
        RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
        package.getOrCreate(ChristmasEventManager::RC_KEY)
            .configLines.set(key, {key, RemoteConfigDataType::Integer, value, {}});
        RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
    }

    /// A later launch, with the server's configuration anew.
    void comeBack() {
        logInAgain();
        setLine("christmasEventMinSession", 1);
    }

    static ChristmasEventManager& event() { return ChristmasEventManager::Instance(); }
    static const PlayerChristmasEvent& record() { return ChristmasEventManager::eventStatus(); }
    static int lollipops() { return ChristmasEventManager::lollipopBalance().value(); }
    static ChristmasOfferItem& offerAt(size_t position) {
        return *event().shopOffers().at(position);
    }
    // For purchases that must succeed: a refusal fails the test. An empty result means that the
    // purchase went through without reaching a stage. Tests that expect a refusal call the manager
    // directly.
    static std::optional<ChristmasEventReward> buy(size_t position) {
        std::optional<ChristmasEventReward> reached;
        EXPECT_TRUE(event().tryToPurchaseChristmasOfferItem(offerAt(position), reached));
        return reached;
    }
    // 1760 is the exact sum of the fifteen prices, so whatever was held before is what remains
    // afterwards. Each stage is granted as soon as it is reached, as the purchase itself doesn't
    // do it.
    static void buyAll() {
        event().addLollipop(1760);
        for (size_t i = 0; i < event().shopOffers().size(); ++i) {
            if (const std::optional<ChristmasEventReward> reached = buy(i)) {
                event().getEventStageReward(*reached);
            }
        }
    }
};

TEST_F(ChristmasEventManagerTest, RunsThirtyDaysFromTheFirstOfDecemberForEligiblePlayers) {
    EXPECT_TRUE(event().isEventActive());
    EXPECT_EQ(event().eventEndTime().timeSince(event().eventStartTime()), 30 * DAY);
    EXPECT_EQ(event().getEventRemainingTime(),
              BackendTime::Now().timeSince(event().eventStartTime()))
        << "the time gone since the start, despite its name";

    setPlayerLevel(6);
    EXPECT_FALSE(event().isEventActive());
    setPlayerLevel(7);
    setLine("christmasEventMinSession", 2);
    EXPECT_FALSE(event().isEventActive()) << "not on the device's first launch";
    setLine("christmasEventMinSession", 1);

    // Given while the event still runs, so that the checks after its end have a balance to leave
    // untouched.
    event().addLollipop(20);
    // Lands on the end itself, which no longer belongs to the event.
    skipTime(event().eventEndTime().timeSince(BackendTime::Now()));
    EXPECT_FALSE(event().isEventActive()) << "over at exactly thirty days";
    EXPECT_TRUE(record().analyticsSend);
    event().addLollipop(10);
    std::optional<ChristmasEventReward> reached;
    EXPECT_FALSE(event().tryToPurchaseChristmasOfferItem(offerAt(0), reached));
    EXPECT_EQ(lollipops(), 20) << "what is left stays, but is neither added to nor spent";
    EXPECT_TRUE(ChristmasTableEvent().isEventItemsExpired());
}

TEST_F(ChristmasEventManagerTest, NothingRunsBeforeTheStartDate) {
    // Back from 5 December to 30 November, one day before the start; lollipops added then are
    // dropped, not saved up for later.
    skipTime(-5 * DAY);
    EXPECT_FALSE(event().isEventActive());
    EXPECT_EQ(event().getEventProgress(), 0);
    EXPECT_FALSE(event().canShowPopUp());
    event().addLollipop(10);
    EXPECT_EQ(lollipops(), 0);
}

TEST_F(ChristmasEventManagerTest, TheRemainingTimeIsTheTimeGoneSinceTheStartAndNeverBelowZero) {
    // Times before the start are reported as 0, but there is no upper limit: a day past the end
    // still gives 31 days.
    const struct {
        std::int64_t sinceStart;
        std::int64_t reported;
    } cases[] = {
        {-DAY, 0},
        {-1, 0},
        {0, 0},
        {1, 1},
        {30 * DAY - 1, 30 * DAY - 1},
        {30 * DAY, 30 * DAY},
        {31 * DAY, 31 * DAY},
    };
    for (const auto& [sinceStart, reported] : cases) {
        // The clock alone, without the frames that would move it on.
        Clock::advance(event().eventStartTime().timeSince(BackendTime::Now()) + sinceStart);
        EXPECT_EQ(event().getEventRemainingTime(), reported) << sinceStart << " ms from the start";
    }
}

TEST_F(ChristmasEventManagerTest, APurchaseSpendsItsPriceOnceAndGrantsItsDecors) {
    event().addLollipop(35);
    // Zero and negative amounts are refused without touching the balance; the 25 left after the
    // first price of 10 confirm that all 35 were still there.
    EXPECT_FALSE(event().spendLollipop(0));
    EXPECT_FALSE(event().spendLollipop(-3));
    EXPECT_FALSE(buy(0)) << "no stage at the first purchase";
    EXPECT_EQ(lollipops(), 25);
    EXPECT_TRUE(offerAt(0).isPurchased);
    EXPECT_EQ(offerAt(0).benefit.tasksDecors.size(), 6u) << "six variants of task 2";

    std::optional<ChristmasEventReward> reached;
    EXPECT_FALSE(event().tryToPurchaseChristmasOfferItem(offerAt(1), reached)) << "50 of 25";
    // With 125 in hand the price of 10 is no obstacle, so the second refusal can come only from
    // the offer being bought already.
    event().addLollipop(100);
    EXPECT_FALSE(event().tryToPurchaseChristmasOfferItem(offerAt(0), reached)) << "bought already";
    EXPECT_EQ(lollipops(), 125);
    EXPECT_EQ(record().purchasedItems, std::vector<int>{0});
    ASSERT_TRUE(sync());
    EXPECT_EQ(record().purchasedItems, std::vector<int>{0});
    EXPECT_EQ(lollipops(), 125);
}

TEST_F(ChristmasEventManagerTest, TheShopTakesItsBoughtOffersFromTheSavedIndexes) {
    // The offers have the indexes 0 to 14, so 15 and 16 match nothing and are passed over; 0 and 5
    // mark the offers priced 10 and 130.
    const ChristmasEventShop shop({0, 16, 5, 15});
    std::vector<int> bought;
    for (const Ref<ChristmasOfferItem>& offer : shop.offers) {
        if (offer->isPurchased) {
            bought.push_back(offer->price);
        }
    }
    EXPECT_EQ(bought, (std::vector<int>{10, 130}));
    EXPECT_EQ(shop.offers[12]->benefit.tasksDecors.front().taskId, 27);
    std::vector<int> clothes;
    for (const Ref<ChristmasOfferItem>& offer : shop.offersOfType(ChristmasOfferType::Clothes)) {
        clothes.push_back(offer->price);
    }
    EXPECT_EQ(clothes, (std::vector<int>{10, 50, 60, 80, 90, 110, 130, 140, 180, 250}));
    EXPECT_EQ(shop.offersOfType(ChristmasOfferType::Decor).size(), 5u);
}

TEST_F(ChristmasEventManagerTest, EveryFifthPurchaseReachesAStageThatWaitsUntilGranted) {
    event().addLollipop(1760);
    // Purchases one to four reach nothing, the fifth reaches the first stage, whose level is
    // counted from 0.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(buy(i));
    }
    const std::optional<ChristmasEventReward> first = buy(4);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level, 0);
    EXPECT_EQ(first->benefit.avatars, std::vector<std::string>{"christmas-event-2"});
    EXPECT_TRUE(record().obtainedRewards.empty()) << "the pop-up grants it after showing it";
    // The stage is worked out again from the purchases and the granted rewards, so it isn't lost
    // if the player leaves between buying and receiving.
    ASSERT_TRUE(event().checkForRewards()) << "found again while not granted";

    const int energy = EnergyManager::Instance().energyAmount().value();
    event().getEventStageReward(*first);
    // Repeated on purpose: the level is in obtainedRewards after the first call, so the second
    // must add neither an entry nor another 100 energy.
    event().getEventStageReward(*first);
    EXPECT_EQ(record().obtainedRewards, std::vector<int>{0});
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value(), energy + 100) << "granted once";
    EXPECT_FALSE(event().checkForRewards());
    ASSERT_TRUE(sync());
}

TEST_F(ChristmasEventManagerTest, TheFifteenthPurchaseEndsTheEventForThePlayer) {
    // The call itself changes the answer: with a balance of 0 the first one is true and uses up
    // the showing. The && guarantees that the left call runs first.
    EXPECT_TRUE(event().canShowPopUp() && event().canShowPopUp() == false)
        << "with nothing affordable, once a process";
    // Leaves 10 lollipops in the balance and is what lets event items appear on the board.
    event().getInitialReward();
    EXPECT_TRUE(ChristmasTableEvent().canSpawnEventItems());
    const int coins = CoinsManager::Instance().coins().value();
    buyAll();
    EXPECT_EQ(record().obtainedRewards, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(event().getEventProgress(), 1.0f);
    EXPECT_TRUE(event().isFinalRewardObtained());
    EXPECT_EQ(CoinsManager::Instance().coins().value(), coins + 100);
    EXPECT_FALSE(event().canShowPopUp()) << "nothing left to buy";
    EXPECT_FALSE(ChristmasTableEvent().canSpawnEventItems());
    EXPECT_TRUE(ChristmasTableEvent().isEventItemsExpired()) << "the sled leaves the board";
    EXPECT_EQ(lollipops(), 10) << "the gift's, left over";
    ASSERT_TRUE(sync());
    EXPECT_EQ(record().purchasedItems.size(), 15u);
}

TEST_F(ChristmasEventManagerTest, EachDecemberGivesItsGiftAndNotesItsEndWhatWasBoughtStays) {
    event().getInitialReward();
    buy(0);
    ASSERT_TRUE(sync());

    // Tuesday 5 January 2027: a player who comes back after New Year finds last December over.
    skipTime(31 * DAY);
    comeBack();
    EXPECT_FALSE(event().isEventActive());
    EXPECT_TRUE(record().analyticsSend);
    // In January the start date still points to the past December and not to the coming one, which
    // is how the event is recognised as over.
    EXPECT_EQ(event().getEventStartDate().year, 2026);

    // Sunday 5 December 2027.
    skipTime(334 * DAY);
    comeBack();
    ASSERT_TRUE(event().isEventActive());
    EXPECT_FALSE(event().isInitialRewardObtained()) << "this December's gift waits";
    EXPECT_FALSE(ChristmasTableEvent().canSpawnEventItems()) << "the sled comes with the gift";
    EXPECT_TRUE(offerAt(0).isPurchased) << "last year's purchase stays the player's";
    event().getInitialReward();
    EXPECT_TRUE(event().isInitialRewardObtained());
    // Last year's gift of 10 was spent on the first offer, so these 10 are the new gift alone.
    EXPECT_EQ(lollipops(), 10);
    EXPECT_FALSE(record().analyticsSend) << "this December's end is noted anew";
    ASSERT_TRUE(sync());
    comeBack();
    EXPECT_TRUE(event().isInitialRewardObtained()) << "once a December";

    skipTime(31 * DAY);
    comeBack();
    EXPECT_FALSE(event().isEventActive());
    EXPECT_TRUE(record().analyticsSend);
}

/// As the sales engine asks it.
bool canStart(ChristmasCurrencySaleInfo& sale) {
    return static_cast<IncrementalSaleInfo<ChristmasCurrencyIncrementalData>&>(sale).canStart();
}

TEST_F(ChristmasEventManagerTest, TheGoodyBagIsOfferedInTheEventsLastThreeDaysOnly) {
    ChristmasCurrencySaleInfo early;
    EXPECT_FALSE(canStart(early));
    // The event has about 26 days to go at first, too many for the offer. This moves to two and a
    // half days before the end; multiplying before dividing keeps the half day in integer
    // arithmetic.
    skipTime(event().eventEndTime().timeSince(BackendTime::Now()) - 5 * DAY / 2);
    ChristmasCurrencySaleInfo lastDays;
    EXPECT_NEAR(lastDays.daysUntilChristmasEndsLeft(), 2.5f, 0.01f);
    EXPECT_TRUE(canStart(lastDays));
    // Half a day after the end, as two and a half days were left.
    skipTime(3 * DAY);
    ChristmasCurrencySaleInfo over;
    EXPECT_FALSE(canStart(over)) << "the event is over";
}

TEST_F(ChristmasEventManagerTest, ThePetsSaleLastsUntilTheEventEndsAndCannotStartOnceItIsOver) {
    const Ref<ISaleInfo> sale =
        SaleManager::Instance().getSaleInfoById(ChristmasEventSaleInfo::SALE_ID);
    ASSERT_TRUE(sale);
    // By the clock alone, so that no frame moves it on.
    Clock::advance(event().eventEndTime().timeSince(BackendTime::Now()) - 1);
    EXPECT_EQ(sale->duration(), 1);
    EXPECT_TRUE(sale->canStart());
    Clock::advance(1);
    EXPECT_EQ(sale->duration(), 0);
    EXPECT_FALSE(sale->canStart());
    Clock::advance(DAY);
    EXPECT_EQ(sale->duration(), -DAY) << "below 0 after the end, when it cannot start";
    EXPECT_FALSE(sale->canStart());
}

TEST_F(ChristmasEventManagerTest, TheRoomDecorOffersShowTheirPicturesAwayFromTheAvatarsMap) {
    const auto line = TaskManager::Instance().getWorldTaskControllerByEpisodeId("episode-avatar");
    ASSERT_TRUE(line);
    // An offer holds several variants of a task's decor; the first one stands for the offer here,
    // and its icon is looked up by task and server id.
    for (const Ref<ChristmasOfferItem>& offer :
         event().eventShop().offersOfType(ChristmasOfferType::Decor)) {
        const DecorId& decor = offer->benefit.tasksDecors.front();
        EXPECT_TRUE(line->getDecorStateIcon(decor.episodeTaskId(), decor.serverId))
            << "task " << decor.taskId;
    }
}

} // namespace

/*
 * Plays through the offers that change with time and spending: booster prices, the daily deal, the
 * wheel of daily prizes and the player's segment. Each test sets up its manager first, then
 * alternates actions with skip and compares the state with a written-out sequence. Crystals and
 * pending items are read after sync. Expected balances include the 25 crystals that the player has
 * before a test adds more.
 */
#include "board/rules/booster_manager.h"
#include "core/text/time_utils.h"
#include "economy/boosters/progressive_prices_manager.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/monetization/player_segmentation.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/strings.h"
#include "popups/store/daily_deals_manager.h"
#include "popups/ui/daily_bonus/wheel.h"
#include "support/economy_test.h"

#include <algorithm>

namespace {

using TimeUtilsMS::days;
using TimeUtilsMS::hours;
using OffersTest = EconomyTest;

TEST_F(OffersTest, ABoostersPriceRisesWithEachPurchaseAndFallsEveryFourHours) {
    ProgressivePricesManager::Instance().init();
    CrystalsManager::Instance().cheatAddCrystals(1000);
    const BoosterManager& boosters = BoosterManager::Instance();
    // Fetches the entry anew on each call, because its price changes with each purchase and with
    // time.
    const auto split = [&] { return boosters.getBoostersProgressivePurchases().at(0); };

    // Each purchase adds 15 up to a ceiling of 150. The seven prices sum to 825, and seven
    // purchases of 3 items leave 21 pending.
    for (const int price : {75, 90, 105, 120, 135, 150, 150}) {
        EXPECT_EQ(split().progressiveCrystalPrice, price);
        boosters.buyBoosterItems(RefererCategory::GameStoreBoosters, split(), {});
    }
    sync();
    EXPECT_EQ(crystals(), 1025 - 825);
    EXPECT_EQ(pendingItems().size(), 21u);
    // Prices are kept per booster: the neighbour still costs 75.
    EXPECT_EQ(boosters.getBoostersProgressivePurchases().at(1).progressiveCrystalPrice, 75);
    // The purchase made at the ceiling adds no extra step, so the first four hours already bring
    // 135. At 75 the fall stops.
    for (const int price : {150, 135, 120, 105, 90, 75, 75}) {
        EXPECT_EQ(split().progressiveCrystalPrice, price);
        skip(hours(4));
    }
}

TEST_F(OffersTest, TheDailyDealStepsThroughItsGroupAndRestartsInANewOne) {
    DailyDealsManager& deals = DailyDealsManager::Instance();
    deals.init();
    const auto today = [&] {
        // The deal moves on only when asked, so this must come before the read.
        deals.tryToChangeDay();
        return Strings::replaceAll(*deals.getCurrentOffer()->productId->childProductId,
                                   "daily_offer_", "");
    };
    for (const char* offer : {"1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_3", "1_1"}) {
        EXPECT_EQ(today(), offer);
        // Three days away still advance the deal by one step.
        skip(days(3));
    }
    EXPECT_EQ(today(), "1_2");
    pretendPayments({12});
    // A payment leaves the current deal alone; its effect shows the next day.
    EXPECT_EQ(today(), "1_2");
    skip(days(1));
    EXPECT_EQ(today(), "3_2");

    // Nothing of one profile's deal is left for the next that logs in.
    deals.changeSavedDailyOfferGameTest(deals.getAllPayerGroupsGameTest().back().offers.back());
    deals.init();
    EXPECT_EQ(today(), "3_2");
}

TEST_F(OffersTest, ADayHasTenSpinsBesideThoseForCoins) {
    DailyBonusManager& wheel = DailyBonusManager::Instance();
    wheel.init();
    CrystalsManager::Instance().cheatAddCrystals(15); // Too rich for a video spin.
    EXPECT_EQ(wheel.getDailyBonusMode(), DailyBonusMode::Free);
    wheel.giveReward({}, PurchaseType::Free);
    // Nine crystal spins, from 10 to 50, make ten with the free one. The coin spin in each round
    // changes neither the mode nor the price.
    for (int price = 10; price <= 50; price += 5) {
        wheel.giveReward({}, PurchaseType::Coins);
        EXPECT_EQ(wheel.getDailyBonusMode(), DailyBonusMode::Crystals | DailyBonusMode::Coins);
        EXPECT_EQ(wheel.getSpinPrice(), price);
        wheel.giveReward({}, PurchaseType::Crystals);
    }
    sync();
    EXPECT_EQ(wheel.getDailyBonusMode(), DailyBonusMode::NotAvailable);

    skip(days(1));
    EXPECT_EQ(wheel.getDailyBonusMode(), DailyBonusMode::Free);
    wheel.giveReward(
        DailyBonusManager::getReward(DailyBonusSector::JackPot, PurchaseType::Crystals),
        PurchaseType::Crystals);
    sync();
    // The player held 25 + 15, so the jackpot accounts for the other 20; the earlier spins passed
    // empty rewards.
    EXPECT_EQ(crystals(), 60);
    EXPECT_EQ(pendingItems().size(), 6u);
}

TEST_F(OffersTest, TheWheelStopsWithThePrizesOwnPictureUnderThePointer) {
    for (const DailyBonusSector prize : enumValues<DailyBonusSector>()) {
        const Ref<SceneObject> wheel =
            LayoutTemplate("economy/daily_bonus_pop_up#wheel").createRoot();
        runFrames();
        // Half of the prizes start from a wheel already turned by hand, so the stop may not depend
        // on the starting angle.
        if (static_cast<int>(prize) % 2 == 0) {
            drag({300, 0}, {0, 300});
        }
        await(wheel->component<Wheel>()->startWheelAnimation(prize));

        const auto distanceToPointer = [&](DailyBonusSector sector) {
            return distance(wheel->get(enumName(sector)).worldPosition(),
                            wheel->get("pointer").worldPosition());
        };
        // Compares world positions, which include the wheel's rotation, and takes the sector
        // nearest to the pointer.
        EXPECT_EQ(std::ranges::min(enumValues<DailyBonusSector>(), {}, distanceToPointer), prize);
        wheel->destroy();
    }
}

TEST_F(OffersTest, ThePlayersSegmentFollowsTimeAndPayments) {
    // Segments are looked at right after a fresh login, so each check repeats the whole relogin
    // and init.
    const auto segmentAtLogIn = [this] {
        MonetizationManager::relogin();
        await(runRoutine(MonetizationManager::Instance().init()));
        runFrames(2);
        return MonetizationManager::Instance()
            .playerSegmentation()
            .segmentRewardedVideo.currentSegment.value_or("");
    };
    EXPECT_EQ(segmentAtLogIn(), "");
    EXPECT_EQ(MonetizationManager::Instance().policy().intervalBetweenBubbles, 20);
    skip(days(3));
    EXPECT_EQ(segmentAtLogIn(), "RVCap.nopayments");
    pretendPayments({5});
    EXPECT_EQ(segmentAtLogIn(), "RVCap.customer");
    // A week after the payment the player counts as one without payments again.
    skip(days(7));
    EXPECT_EQ(segmentAtLogIn(), "RVCap.nopayments");
}

} // namespace

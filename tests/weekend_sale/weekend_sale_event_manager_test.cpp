/*
 * Moves a test clock through several weeks to check when a weekend sale may open, how long it runs
 * and which style it has, then follows the purchase bonus from its calculation to its payment. The
 * bonus travels as named balances inside a purchase; once they stand on the player's balances, the
 * manager turns them into crystals or energy and empties them. Eligibility is written straight
 * into the local player record, so no real purchase is needed.
 */
#include "weekend_sale/weekend_sale_event_manager.h"

#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/energy/energy_manager.h"
#include "economy/payments/payment_records.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/clock.h"
#include "sales/sale_records.h"
#include "support/loaded_game.h"

namespace {

// Milliseconds, in 64 bits because the spans used below outgrow an int: 30 * DAY is 2,592,000,000.
constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;

/// The test's clock opens on a Monday at 10:00; this is that week's Friday at 17:00.
constexpr std::int64_t TO_FRIDAY_17 = 4 * DAY + 7 * HOUR;

class WeekendSaleTest : public LoadedGameTest {
protected:
    static WeekendSaleEventManager& sale() { return WeekendSaleEventManager::Instance(); }
    static Player& player() { return *Api::Instance().currentPlayer(); }

    /// A first payment now, and a starter pack that has ended; both in the local record only.
    static void makeEligible() {
        PaymentBriefInfo& payment = player().coreData.transactions->emplace_back();
        payment.dollarPrice = 2;
        payment.paymentDate = BackendTime::BackendNow();
        player().ongoingEvents.salesHistory->saleHistoryInfo.push_back(
            {.saleId = "NewStarterPack", .timeSaleFinished = BackendTime::Now()});
    }
};

TEST_F(WeekendSaleTest, TheBonusIsHalfTheCrystalsAndEnergyRoundedUpAndOnlyWhileTheSaleRuns) {
    EXPECT_FALSE(sale().getWeekendSalePurchaseBonus({.crystals = 250}));
    skipTime(TO_FRIDAY_17);
    // Opens the sale directly. This player has never paid, so tryStartNewWeekendSale would refuse.
    sale().startWeekendSale();
    ASSERT_TRUE(sale().isEventActive());

    struct Case {
        TransactionBenefit purchase;
        int crystals;
        int energy;
    };
    // Half of 75 is 37.5 and gives 38, half of 15 gives 8, and a single energy still earns 1.
    const Case cases[] = {{{.crystals = 250}, 125, 0},
                          {{.crystals = 75, .energy = 15}, 38, 8},
                          {{.energy = 1}, 0, 1}};
    for (const Case& each : cases) {
        const auto bonus = sale().getWeekendSalePurchaseBonus(each.purchase);
        ASSERT_TRUE(bonus);
        EXPECT_EQ(bonus->crystals, each.crystals);
        EXPECT_EQ(bonus->energy, each.energy);
        // The bonus is written into the request itself, so each case works on a copy. It is added
        // under balance names of its own, and the half that earns nothing reads as 0.
        TransactionBenefit request = each.purchase;
        sale().appendWeekendSaleBonus(request);
        EXPECT_EQ(request.balances.getBalance("saleBonusInAppCrystals"), each.crystals);
        EXPECT_EQ(request.balances.getBalance("saleBonusInAppEnergy"), each.energy);
        EXPECT_TRUE(WeekendSaleEventManager::hasBonusBenefitOnBalances(&request));
    }
    EXPECT_FALSE(sale().getWeekendSalePurchaseBonus({.coins = 500})) << "nothing to add to";
}

TEST_F(WeekendSaleTest,
       ASaleStartsFromFriday17ForTwoDaysAWeekAfterTheFirstPaymentAndEveryOtherWeek) {
    EXPECT_FALSE(sale().tryStartNewWeekendSale()) << "never paid";
    makeEligible();
    skipTime(TO_FRIDAY_17 - MINUTE);
    EXPECT_FALSE(sale().tryStartNewWeekendSale()) << "the first payment is four days old";

    skipTime(7 * DAY); // The next Friday at 16:59.
    // The payment is eleven days old by now, so the missing minute is what refuses the sale.
    EXPECT_FALSE(sale().tryStartNewWeekendSale());
    skipTime(4 * HOUR + MINUTE); // 21:00
    ASSERT_TRUE(sale().tryStartNewWeekendSale());
    const BackendTime start = WeekendSaleEventManager::currentWeekendSale().startTime;
    const CivilTime opened = start.toDeviceDate();
    EXPECT_EQ(opened.hour * 60 + opened.minute, 17 * 60) << "stored with the window's start";
    // Found at 21:00, the sale is still dated 17:00, four hours back. Its two days count from
    // there, so a player who comes late gets a shorter sale.
    EXPECT_EQ(BackendTime::Now().timeSince(start) / HOUR, 4);
    EXPECT_EQ(sale().eventEndTime().timeSince(start), 2 * DAY);
    EXPECT_EQ(sale().getWeekendSaleStyle(), WeekendSaleStyle::FashionWeekend);

    skipTime(2 * DAY - 4 * HOUR - MINUTE); // Sunday 16:59
    EXPECT_TRUE(sale().isEventActive());
    // Reaches Sunday 17:00 exactly; the end time itself no longer belongs to the sale.
    skipTime(MINUTE);
    EXPECT_FALSE(sale().isEventActive());

    skipTime(5 * DAY); // The Friday after: too soon.
    EXPECT_FALSE(sale().tryStartNewWeekendSale());
    // Two weeks after the last start, one Friday having been passed over.
    skipTime(7 * DAY);
    ASSERT_TRUE(sale().tryStartNewWeekendSale());
    EXPECT_EQ(sale().getWeekendSaleStyle(), WeekendSaleStyle::WeekendSale);
    ASSERT_TRUE(sync());

    PlayerWeekendSale stored = WeekendSaleEventManager::currentWeekendSale();
    // The style follows the id in the stored record, so saving another id changes it in the middle
    // of a sale.
    stored.eventStyleId = 5;
    WeekendSaleEventManager::saveWeekendSale(stored);
    EXPECT_EQ(sale().getWeekendSaleStyle(), WeekendSaleStyle::GreaterSale);
}

TEST_F(WeekendSaleTest, NoSaleStartsBeforeTheStarterPackHasEnded) {
    makeEligible();
    // Puts the pack's end beyond the Friday tried below, eleven days on, so that this condition
    // alone is unmet.
    player().ongoingEvents.salesHistory->saleHistoryInfo.back().timeSaleFinished =
        BackendTime::Now() + 30 * DAY;
    skipTime(TO_FRIDAY_17 + 7 * DAY);
    EXPECT_FALSE(sale().tryStartNewWeekendSale());
}

TEST_F(WeekendSaleTest, ABonusWhoseRecordHasNotArrivedIsPaidOnceWhenItDoes) {
    const auto crystals = [] { return CrystalsManager::Instance().crystals().value(); };
    PaymentFullInfo payment;
    payment.transactionId = Guid::random();
    payment.gameProductId = "crystals_5";
    payment.benefit.crystals = 250;
    BonusGiftExtensions::addBalance(payment.benefit, "saleBonusInAppCrystals", 125);
    const int before = crystals();

    // The reload after the purchase failed: no pop-up, and nothing yet.
    EXPECT_FALSE(sale().giveWeekendSaleBonus(payment));
    EXPECT_EQ(crystals(), before);

    // The next record brings the payment and its balance.
    player().coreData.transactions->push_back(payment);
    BalancesManager::Instance().addToBalance("saleBonusInAppCrystals", 125);
    // Nobody asks for the bonus here: with the payment and its balance both present, a moment's
    // passing is enough for the manager to pay it.
    skipTime(100);
    EXPECT_EQ(crystals(), before + 125);
    EXPECT_EQ(BalancesManager::Instance().getBalance("saleBonusInAppCrystals").value(), 0);
    EXPECT_FALSE(sale().giveWeekendSaleBonus(payment)) << "never twice, and no empty pop-up";
    EXPECT_EQ(crystals(), before + 125);
}

TEST_F(WeekendSaleTest, ABonusLeftOnTheBalancesIsPaidAtTheNextLogIn) {
    BalancesManager::Instance().addToBalance("saleBonusInAppEnergy", 40);
    const int energy = EnergyManager::Instance().energyAmount().value();
    // Stands in for the log-in. The balance was added without a payment record, so the amount left
    // on it is reason enough to pay.
    sale().init();
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value(), energy + 40);
    EXPECT_EQ(BalancesManager::Instance().getBalance("saleBonusInAppEnergy").value(), 0);
}

} // namespace

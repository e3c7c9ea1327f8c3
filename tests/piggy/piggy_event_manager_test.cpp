/*
 * Runs the piggy bank event on a loaded game: when a bank may start, how merges fill it, what a
 * buyout leaves behind and how payments steer the next bank. The tests call the PiggyEventManager
 * singleton, then read the player's local record, the balances and the crystals. Time moves with
 * skipTime and payments are written straight into the local record. Where a test syncs, success is
 * asserted, and some values are read again afterwards to show that they survived it.
 */
#include "piggy/piggy_event_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/payments/payment_records.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

namespace {

constexpr std::int64_t HOUR = 3'600'000;
constexpr std::int64_t DAY = 24 * HOUR;

class PiggyEventManagerTest : public LoadedGameTest {
protected:
    void SetUp() override { setPlayerLevel(3); }

    static PiggyEventManager& bank() { return PiggyEventManager::Instance(); }
    static const PlayerPiggyEvent& record() { return PiggyEventManager::eventStatus(); }
    static int balance(const char* name) {
        return BalancesManager::Instance().getBalance(name).value();
    }
    static int crystals() { return CrystalsManager::Instance().crystals().value(); }
    // Takes the total wanted, not the amount to add: on a bank that holds 2, fill(200) adds 198.
    static void fill(int crystals) { bank().addPiggyCrystals(crystals - record().piggyCoins); }
    /// Into the local record only.
    static void pretendPayments(const std::vector<int>& dollars) {
        Player& player = *Api::Instance().currentPlayer();
        // The list is replaced, so a second call in one test forgets the payments of the first.
        player.coreData.transactions->clear();
        for (const int price : dollars) {
            PaymentBriefInfo& payment = player.coreData.transactions->emplace_back();
            payment.dollarPrice = price;
            // Payments are dated at the present, so the tests rely on the order of the list, with
            // the latest payment last.
            payment.paymentDate = BackendTime::BackendNow();
        }
    }
    /// What the bank's product grants.
    static void buyOut() {
        // This pass is used up when collectCrystalsForEvent pays the bank out; the tests below
        // then find the balance at 0.
        BalancesManager::Instance().addToBalance(PiggyEventManager::BALANCE_PASS, 1);
        bank().setPiggyBankAsBought();
    }
};

TEST_F(PiggyEventManagerTest, ABankStartsFromLevelThreeAndTheNextThreeDaysAfterItsEnd) {
    setPlayerLevel(2);
    EXPECT_FALSE(bank().canStartPiggyEvent());
    setPlayerLevel(3);
    ASSERT_TRUE(bank().canStartPiggyEvent()) << "a player who never had one";
    bank().startPiggyEvent();
    EXPECT_TRUE(bank().isPiggyEventActive());
    EXPECT_FALSE(bank().canStartPiggyEvent());
    // An exact match in milliseconds needs the game clock to stand still between the start and
    // this line.
    EXPECT_EQ(bank().piggyEventEnd().timeSince(BackendTime::Now()), 3 * DAY);

    fill(130);
    buyOut();
    EXPECT_FALSE(bank().isPiggyEventActive()) << "a buyout ends it at once";
    EXPECT_TRUE(bank().isPiggyEventWaitingMode());
    // The wait counts from the buyout. From the planned end it would take six days, yet 72 hours
    // are enough, and one second less is not.
    skipTime(72 * HOUR - 1000);
    EXPECT_FALSE(bank().canStartPiggyEvent());
    skipTime(1000);
    EXPECT_TRUE(bank().canStartPiggyEvent());
    ASSERT_TRUE(sync());
    EXPECT_EQ(record().piggyCoins, 130) << "kept for the special offer";
}

TEST_F(PiggyEventManagerTest, TheBankFillsToItsMaximumAndUnlocksItsFreePrizesOnce) {
    bank().startPiggyEvent();
    fill(199);
    // 199 + 5 would be 204; the surplus above 200 is dropped.
    bank().addPiggyCrystals(5);
    EXPECT_EQ(record().piggyCoins, 200);
    EXPECT_EQ(bank().piggyCrystals().value(), 200);
    EXPECT_TRUE(bank().hasMaximumPiggyCoins());
    EXPECT_EQ(bank().getRemainingCoinsToFullBank(), 0);

    EXPECT_EQ(bank().getFreePrizesIdsToClaim(), (std::vector<int>{0, 1, 2}));
    bank().giveReward(0);
    // The repeated claim changes nothing: the next prize stays 1 and the board below holds a
    // single chest.
    bank().giveReward(0);
    EXPECT_EQ(record().nextFreePrizeId, 1);
    EXPECT_EQ(bank().getFreePrizesIdsToClaim(), (std::vector<int>{1, 2}));
    EXPECT_EQ(idsOf(mainBoard().pendingContent().value()),
              std::vector<std::string>{"piggy-gift-chest:0"});
    // The prizes are numbered 0 to 2, so 3 is the first number without items.
    EXPECT_EQ(bank().getFreePrizeItems(3), nullptr);
    ASSERT_TRUE(sync());
    EXPECT_EQ(record().nextFreePrizeId, 1);
}

TEST_F(PiggyEventManagerTest, EveryFourthMergeOnTheMainBoardDropsACrystal) {
    bank().startPiggyEvent();
    OpenBoard board;
    board.clear();
    // Drops one of two equal items on the other, then clears the result so that the next merge
    // finds its two cells free.
    const auto merge = [&] {
        board.putTwins({0, 2, 0}, {1, 2, 0}, "makeup-item:0");
        board.drop({0, 2, 0}, {1, 2, 0});
        board.clear();
    };
    ManualSubjectContext context;
    std::vector<int> heard;
    // SKIP_INITIAL is needed here: a call made on subscribing would reach heard.back() while the
    // vector is still empty.
    LocalApi::Instance().playerUpdate.subscribe(context, [&] { ++heard.back(); }, SKIP_INITIAL);
    for (int i = 1; i <= 8; ++i) {
        // A new counter for this merge; the subscriber adds to the last one.
        heard.push_back(0);
        merge();
        // The division drops the remainder: merges 1 to 3 give 0, 4 to 7 give 1, and 8 gives 2.
        EXPECT_EQ(record().piggyCoins, i / 4) << "after merge " << i;
    }
    // heard[3] belongs to the fourth merge, the first to drop a crystal, and heard[2] to a plain
    // one.
    EXPECT_EQ(heard[3], heard[2] + 1) << "the crystal and the merges it counts are one update";
    EXPECT_EQ(record().savedMergesCount, AnalyticsManager::Instance().userInfo()->mergedItems);

    fill(200);
    for (int i = 0; i < 4; ++i) {
        merge();
    }
    EXPECT_EQ(record().piggyCoins, 200);
    // The saved count stays where the eighth merge left it, so it trails the total by the four
    // merges made since.
    EXPECT_EQ(record().savedMergesCount + 4, AnalyticsManager::Instance().userInfo()->mergedItems)
        << "a full bank counts nothing";
    ASSERT_TRUE(sync());
}

TEST_F(PiggyEventManagerTest, ABuyoutMovesTheNextBankUpAndFourLeftUnboughtMoveItBackDown) {
    pretendPayments({2});
    bank().startPiggyEvent();
    fill(150);
    buyOut();
    bank().collectCrystalsForEvent(record().piggyCoins);
    skipTime(72 * HOUR);
    EXPECT_EQ(balance(PiggyEventManager::BALANCE_PASS), 0);
    bank().startPiggyEvent();
    EXPECT_EQ(record().stage, 1);
    EXPECT_EQ(bank().minCrystals(), 300);
    for (int unbought = 1; unbought <= 4; ++unbought) {
        // Six days are the three that a bank runs and the three that must pass after its end, so
        // the next start is allowed.
        skipTime(6 * DAY);
        bank().startPiggyEvent();
        // The bank started before the loop is the first one left unbought. The starts after one,
        // two and three such banks keep stage 1, and the one after the fourth returns to 0.
        EXPECT_EQ(record().stage, unbought < 4 ? 1 : 0) << unbought;
    }
    pretendPayments({});
    skipTime(6 * DAY);
    bank().startPiggyEvent();
    EXPECT_EQ(record().stage, 0) << "one who never paid stays at the first";
}

TEST_F(PiggyEventManagerTest, NoBankStartsAfterAPaymentAboveTenDollarsAmongTheLastFive) {
    // The last five payments are all 1, so the 11 before them no longer counts. In the next list
    // the 11 is fourth from the end and does count.
    pretendPayments({11, 1, 1, 1, 1, 1});
    EXPECT_TRUE(bank().canStartPiggyEvent()) << "the sixth from the end";
    pretendPayments({1, 11, 1, 1, 1});
    EXPECT_FALSE(bank().canStartPiggyEvent());
    // Exactly ten is not above the limit.
    pretendPayments({10, 10});
    EXPECT_TRUE(bank().canStartPiggyEvent());
}

TEST_F(PiggyEventManagerTest, ABoughtBankPaysItsCrystalsOnceAndItsSpecialOfferMore) {
    bank().startPiggyEvent();
    fill(200);
    buyOut();
    EXPECT_TRUE(bank().hasValidPendingReward());
    EXPECT_EQ(bank().getCrystalsAmountForSpecialOffer(), 270);
    // 1 - 1.99 / 5.40 is 0.631, shown as 63 percent.
    EXPECT_EQ(bank().getDiscountPercent(), 63) << "270 crystals are $5.40, the offer $1.99";

    const int before = crystals();
    bank().collectCrystalsForEvent(200);
    EXPECT_EQ(crystals(), before + 200);
    EXPECT_FALSE(bank().hasValidPendingReward());
    ASSERT_TRUE(sync());
    // The sync must not pay the 200 crystals a second time.
    EXPECT_EQ(crystals(), before + 200);
    EXPECT_EQ(balance(PiggyEventManager::BALANCE_PASS), 0);
}

TEST_F(PiggyEventManagerTest, AStartReturnsTheBuyoutsOfTheLastBank) {
    // Stands for a purchase left over from an earlier bank; the start has to bring this balance
    // back to 0.
    BalancesManager::Instance().addToBalance(PiggyEventManager::BALANCE_STEP, 1);
    EXPECT_FALSE(bank().isPiggyEventActive());
    bank().startPiggyEvent();
    EXPECT_EQ(balance(PiggyEventManager::BALANCE_STEP), 0);
    EXPECT_TRUE(bank().isPiggyEventActive());
}

} // namespace

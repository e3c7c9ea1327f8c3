/*
 * Checks the gift rush event: which ladder of gifts the saved average check selects, how that
 * check is computed, and when events start and end. The tests work on the shared manager and the
 * current player's record, and move the harness clock to reach the limits. A normal start counts
 * its window from the end of the previous event, while a forced one counts from now.
 */
#include "gift_rush/gift_rush_event_manager.h"

#include "analytics/session_manager.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/payments/payment_records.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/subjects/subject_context.h"
#include "support/loaded_game.h"

namespace {

constexpr std::int64_t DAY = 24LL * 3'600'000;

class GiftRushTest : public LoadedGameTest {
protected:
    void SetUp() override {
        setPlayerLevel(4);
        // The harness is the first launch; the event waits for the second.
        SessionManager::init();
    }

    static GiftRushEventManager& rush() { return GiftRushEventManager::Instance(); }
    static Player& player() { return *Api::Instance().currentPlayer(); }

    /// The last five payments set the average check.
    static void paid(std::initializer_list<int> dollars) {
        // Payments go straight into the player's record in the order given, so the last ones
        // listed are the most recent.
        for (const int price : dollars) {
            PaymentBriefInfo& payment = player().coreData.transactions->emplace_back();
            payment.dollarPrice = price;
            payment.paymentDate = BackendTime::BackendNow();
        }
    }

    /// A paid step's gift comes with its payment.
    static void claimFree() {
        // The step is read once, before the benefit is applied, so that the kind checked and the
        // gift granted belong to the same step.
        const int step = rush().getCurrentStep();
        if (rush().getOfferTypeByIndex(step) != GiftRushOfferPurchaseType::RealMoney) {
            rush().applyBenefit(step);
        }
        rush().goToNextStep();
    }
};

TEST_F(GiftRushTest, TheLaddersGiveFreeVideoAndPaidStepsByTheSavedCheck) {
    struct Case {
        int check;
        const char* firstProduct;
    };
    // The cases sit at the edges of the ranges: 6 and 7 select different ladders, as do 27 and 28,
    // while 100 shares the ladder of 28.
    const Case cases[] = {{0, "p_3:gift_rush_offer_1"},    {4, "p_5:gift_rush_offer_3"},
                          {6, "p_6:gift_rush_offer_5"},    {7, "p_10:gift_rush_offer_7"},
                          {27, "p_27:gift_rush_offer_13"}, {28, "p_50:gift_rush_offer_15"},
                          {100, "p_50:gift_rush_offer_15"}};
    rush().forceStartEvent();
    for (const Case& each : cases) {
        PlayerGiftRushEvent record = rush().giftRushEvent();
        // Overwriting the saved check in the running event switches its ladder without any
        // payments or a new start.
        record.savedTotalCheck = each.check;
        rush().updateOnBackend(record, PendingActionMode::SaveLater);
        ASSERT_EQ(rush().getListOfAvailableIndexes().size(), 7u) << each.check;
        const auto paidStep = rush().getRewardPaymentProductId(2);
        ASSERT_TRUE(paidStep) << each.check;
        EXPECT_EQ(paidStep->ToString(), each.firstProduct);
        EXPECT_TRUE(rush().getRewardPaymentProductId(4));
        // With the paid steps 2 and 4 these make up the seven; they have an offer but no product
        // to buy.
        for (const int unpaid : {0, 1, 3, 5, 6}) {
            EXPECT_FALSE(rush().getRewardPaymentProductId(unpaid));
            EXPECT_TRUE(rush().getOfferByIndex(unpaid));
        }
    }
    using Type = GiftRushOfferPurchaseType;
    const Type expected[] = {Type::Free,      Type::RewardedVideo, Type::RealMoney, Type::Free,
                             Type::RealMoney, Type::RewardedVideo, Type::Free,      Type::Free};
    // Index 7 lies one past the last step and still has to answer, with the free kind.
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(rush().getOfferTypeByIndex(index), expected[index]) << index;
    }
    // The record still holds the last case's check of 100, so this gift comes from the highest
    // ladder.
    EXPECT_EQ(rush().getOfferByIndex(1)->gift.unlimitedEnergy, 600'000);
}

TEST_F(GiftRushTest, AStartRoundsTheAverageCheckHalfToEven) {
    struct Case {
        std::initializer_list<int> payments;
        int check;
    };
    // 4.5 and 5.5 from two payments each; 27.6 from the last five of six.
    const Case cases[] = {{{4, 5}, 4}, {{5, 6}, 6}, {{1, 27, 27, 28, 28, 28}, 28}, {{}, 0}};
    // Payments are cleared for each case because they would otherwise enter the next average. In
    // the third case the last five add up to 138, giving 27.6 and so 28; all six would average
    // about 23.2. With no payments the check is 0.
    for (const Case& each : cases) {
        player().coreData.transactions->clear();
        paid(each.payments);
        // A forced start replaces the event still running from the case before and computes the
        // check anew.
        rush().forceStartEvent();
        EXPECT_EQ(rush().giftRushEvent().savedTotalCheck, each.check);
    }
}

TEST_F(GiftRushTest, AnEventStartsAtLevelFourFromTheSecondLaunchAndEndsInThreeDays) {
    setPlayerLevel(3);
    EXPECT_FALSE(rush().tryToStartEvent());
    setPlayerLevel(4);
    const BackendTime now = BackendTime::Now();
    ASSERT_TRUE(rush().tryToStartEvent());
    EXPECT_EQ(rush().getEventEndTime().timeSince(now), 3 * DAY);
    EXPECT_EQ(rush().getCurrentStep(), 0);
    EXPECT_TRUE(rush().isEventActive());
    EXPECT_FALSE(rush().tryToStartEvent()) << "one at a time";
    ASSERT_TRUE(sync());
    // The end date must also stand in the player's own record after the sync, not just in the
    // manager.
    EXPECT_EQ(player().ongoingEvents.giftRushEvent->giftRushEventEndDate, rush().getEventEndTime());
}

TEST_F(GiftRushTest, TheSeventhGiftEndsTheEventAndTheNextWindowOpensSixDaysLater) {
    rush().forceStartEvent();
    // Taken before the first claim, so that the new player's own coins drop out of the difference
    // below.
    const int coins = CoinsManager::Instance().coinsQuantity();
    int finished = 0;
    ManualSubjectContext context;
    rush().signalOnEventFinished.subscribe(context, [&finished] { ++finished; });
    for (int step = 0; step < 7; ++step) {
        claimFree(); // Whatever its kind
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(rush().isEventActive());
    EXPECT_EQ(rush().getEventEndTime(), BackendTime::Now()) << "ended by the last claim";
    // Only the gifts applied by the claims count here; the two paid steps add nothing, because no
    // payment is made for them.
    EXPECT_EQ(CoinsManager::Instance().coinsQuantity() - coins, 3 * 400);
    ASSERT_TRUE(sync());
    // Steps count from 0, so 7 means that all seven are behind the player.
    EXPECT_EQ(player().ongoingEvents.giftRushEvent->currentStep, 7);

    skipTime(6 * DAY - 60'000);
    EXPECT_FALSE(rush().canStartEvent());
    skipTime(60'000);
    const BackendTime ended = rush().getEventEndTime();
    ASSERT_TRUE(rush().tryToStartEvent());
    // The new window opens six days after the old end and lasts three, hence nine days between the
    // two ends.
    EXPECT_EQ(rush().getEventEndTime().timeSince(ended), 9 * DAY);
}

TEST_F(GiftRushTest, AWindowKeepsToTheLastEndHoweverLateThePlayerComes) {
    rush().forceStartEvent();
    const BackendTime end = rush().getEventEndTime();
    // Three days bring the clock to the event's end and seven more go one day into the next
    // window, which leaves two of its three days.
    skipTime(3 * DAY + 7 * DAY);
    ASSERT_TRUE(rush().tryToStartEvent()) << "seven days after the end";
    EXPECT_EQ(rush().getEventEndTime().timeSince(end), 9 * DAY);
    // A frame runs after the jump.
    EXPECT_NEAR(rush().getEventEndTime().timeSince(BackendTime::Now()), 2 * DAY, 1000);

    const BackendTime second = rush().getEventEndTime();
    // Now the clock stands ten days after the second end, one day past the close of the window
    // that ends nine days after it. The start still succeeds and records that end, but the event
    // is not active.
    skipTime(2 * DAY + 10 * DAY);
    ASSERT_TRUE(rush().tryToStartEvent());
    EXPECT_FALSE(rush().isEventActive()) << "its end passed already";
    EXPECT_EQ(rush().getEventEndTime().timeSince(second), 9 * DAY);
    rush().forceStartEvent();
    EXPECT_EQ(rush().getEventEndTime().timeSince(BackendTime::Now()), 3 * DAY);
}

} // namespace

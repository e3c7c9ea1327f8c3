/*
 * Buys a subscription in a loaded game and checks that purchases the store reports later are
 * queued until they can be processed, across a new log-in and while the backend time is invalid.
 */
#include "framework/time/backend_time.h"
#include "framework/time/backend_time_manager.h"
#include "platform/stand_ins/stand_ins.h"
#include "services/store/payment_provider.h"
#include "services/store/subscriptions_core_manager.h"
#include "support/loaded_game.h"

namespace {

class SubscriptionsTest : public LoadedGameTest {
protected:
    static SubscriptionsCoreManager& subscriptions() {
        return SubscriptionsCoreManager::Instance();
    }

    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    // Processing at the end empties the queue, so that anything unprocessed later comes from a
    // restore.
    void buyVip() {
        StandIns::setAnswer("store", "ok");
        const auto vip = subscriptions().getSubscription("subscriptionvip");
        ASSERT_TRUE(vip);
        ASSERT_TRUE(await(subscriptions().buySubscriptionAsync(vip, "")).success);
        await(subscriptions().processPendingSubscriptions());
    }
};

TEST_F(SubscriptionsTest, APurchaseReportedAfterALogInIsStillHeard) {
    ASSERT_NO_FATAL_FAILURE(buyVip());
    ASSERT_FALSE(subscriptions().hasUnprocessedSubscriptions());

    logInAgain();
    // The store reports what the player owns, while no purchase waits for it.
    ASSERT_TRUE(await(PaymentProvider::Instance().restorePurchases()));
    EXPECT_TRUE(subscriptions().hasUnprocessedSubscriptions());
}

TEST_F(SubscriptionsTest, PurchasesRestoredWhileTheTimeReloadsWaitForIt) {
    ASSERT_NO_FATAL_FAILURE(buyVip());

    BackendTimeManager::Instance().markTimeAsInvalid();
    ASSERT_FALSE(BackendTime::isTimeValid());
    // Whether the subscription still runs cannot be told yet: nothing reads the invalid time.
    ASSERT_TRUE(await(subscriptions().restorePurchases()));
    EXPECT_TRUE(subscriptions().hasUnprocessedSubscriptions());

    // The new log-in makes the time valid again; the purchases kept since the restore can then be
    // judged, and processing clears them.
    logInAgain();
    ASSERT_TRUE(BackendTime::isTimeValid());
    await(subscriptions().processPendingSubscriptions());
    EXPECT_FALSE(subscriptions().hasUnprocessedSubscriptions());
}

} // namespace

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
};

TEST_F(SubscriptionsTest, APurchaseReportedAfterALogInIsStillHeard) {
    StandIns::setAnswer("store", "ok");
    const auto vip = subscriptions().getSubscription("subscriptionvip");
    ASSERT_TRUE(vip);
    ASSERT_TRUE(await(subscriptions().buySubscriptionAsync(vip, "")).success);
    await(subscriptions().processPendingSubscriptions());
    ASSERT_FALSE(subscriptions().hasUnprocessedSubscriptions());

    logInAgain();
    // The store reports what the player owns, while no purchase waits for it.
    ASSERT_TRUE(await(PaymentProvider::Instance().restorePurchases()));
    EXPECT_TRUE(subscriptions().hasUnprocessedSubscriptions());
}

} // namespace

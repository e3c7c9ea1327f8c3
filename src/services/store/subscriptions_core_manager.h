#pragma once

#include "framework/patterns/manager.h"
#include "services/store/payment_provider.h"
#include "services/store/player_active_subscription.h"

class ILoadingTaskV2;

/// What the subscription service needs of the game.
class ISubscriptionsApi {
public:
    virtual ~ISubscriptionsApi() = default;

    virtual std::vector<RealMoneySubscription> getSubscriptionsList() const = 0;
    /// Reports a purchase or a renewal to analytics.
    virtual void logSubscriptionRenewal(const Ref<INativeProduct>& product) = 0;
};

/// Sells the subscriptions and publishes which of them are active. Only the player record
/// activates one: a purchase is merely finished at the store and reported.
class SubscriptionsCoreManager : public Singleton<SubscriptionsCoreManager> {
public:
    using Status = IBehaviorSubjectReadonly<PlayerActiveSubscription>;

    /// The task "SubscriptionsCoreManager", which runs `createManager`.
    static Ref<ILoadingTaskV2> getLoadingTask(Ref<ISubscriptionsApi> api);
    /// Replaces the instance by one that is initialised with that api.
    static void createManager(Ref<ISubscriptionsApi> api);

    void init(Ref<ISubscriptionsApi> api);
    bool isEnabled() const { return api_ != nullptr; }
    /// Registers every subscription with the store, before that is initialised.
    void initSubscriptions(PaymentProvider& store);
    void onInitMade(PaymentProvider& store);

    /// Takes the player record's list; whatever it lacks becomes inactive.
    void setActiveSubscriptions(const std::vector<PlayerActiveSubscription>& list);
    Status getSubscriptionStatus(const std::string& subscriptionId);
    std::vector<PlayerActiveSubscription> getActiveSubscriptions() const;
    /// Active or not, in the order in which they were first asked for.
    std::vector<PlayerActiveSubscription> knownStatuses() const;

    const std::vector<RealMoneySubscription>& subscriptions() const { return subscriptions_; }
    Ref<InAppSubscription> getSubscription(const std::string& productId) const;
    /// The ids of the products that buy a subscription, narrowed to `filter` if there is one.
    std::vector<std::string>
    getSubscriptionsGroup(const std::string& subscriptionId,
                          const std::optional<std::vector<std::string>>& filter = {}) const;

    Task<PaymentProvider::PurchaseResult>
    buySubscriptionAsync(Ref<InAppSubscription> subscription, std::string paymentId,
                         PaymentProvider::TransactionCallbacks purchaseEvents = {});
    Task<bool> restorePurchases();
    /// Finishes the purchases that the store reported while none was in progress.
    Task<void> processPendingSubscriptions();
    bool hasUnprocessedSubscriptions() const { return hasUnprocessedSubscriptions_; }

    std::string getSubscriptionsDebugInfo() const;

private:
    IBehaviorSubject<PlayerActiveSubscription> statusOf(const std::string& subscriptionId);
    bool processSubscriptionResult(const Ref<INativeProduct>& product);

    Ref<ISubscriptionsApi> api_;
    std::vector<RealMoneySubscription> subscriptions_;
    OrderedMap<std::string, IBehaviorSubject<PlayerActiveSubscription>> activeSubscriptions_;
    /// Its own, since that of the managers ends whenever the player is authenticated again.
    ManualSubjectContext storeContext_;
    bool hasUnprocessedSubscriptions_ = true;
};

/*
 * Turns the price list into products of the payment provider, finishes their purchases and keeps
 * one observable status per subscription id. `init` fetches the list, `initSubscriptions`
 * registers it, and `onInitMade` listens for subscriptions the store reports, which merely raises
 * a flag for `processPendingSubscriptions` to work off later. Statuses change in
 * `setActiveSubscriptions` alone, so a purchase finished here leaves its status as it was until a
 * player record names it.
 */
#include "services/store/subscriptions_core_manager.h"

#include "core/loading/loading_task_v2.h"
#include "core/text/time_format.h"
#include "framework/time/backend_time.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/stand_ins/store_service.h"

namespace {

// No value means that nothing is known, not that the purchase is bad: `processSubscriptionResult`
// then treats it as neither expired nor a trial.
std::optional<StoreSubscriptionInfo> getSubscriptionInfo(const INativeProduct& product) {
    const Ref<StoreListing> listing = product.getUnderlyingProduct();
    return listing ? StoreService::subscriptionInfo(*listing) : std::nullopt;
}

std::string describe(const SubscriptionDuration& duration) {
    return fmt::format("{} | {} | {}", duration.ToString(),
                       TimeFormatMS::formatTimeSingleComponent(duration.durationMs()),
                       duration.displayText());
}

} // namespace

Ref<ILoadingTaskV2> SubscriptionsCoreManager::getLoadingTask(Ref<ISubscriptionsApi> api) {
    return LoadingTaskV2::create("SubscriptionsCoreManager", [api] { createManager(api); });
}

// The old instance goes first, so that `init` meets default fields: no statuses from before, and
// the flag for unprocessed subscriptions raised.
void SubscriptionsCoreManager::createManager(Ref<ISubscriptionsApi> api) {
    removeInstance();
    Instance().init(std::move(api));
}

// The api must not be null, as it is used at once. The list is fetched this one time; registration
// and grouping both read the kept copy.
void SubscriptionsCoreManager::init(Ref<ISubscriptionsApi> api) {
    api_ = std::move(api);
    subscriptions_ = api_->getSubscriptionsList();
}

void SubscriptionsCoreManager::initSubscriptions(PaymentProvider& store) {
    for (const RealMoneySubscription& listed : subscriptions_) {
        const InAppPrice price = InAppPrice::fromDollarPrice(listed.dollarPrice);
        const auto subscription = InAppSubscription::create(price.amount, price.currency);
        subscription->subscriptionMetadata = listed.subscriptionMetadata;
        subscription->gameSubscriptionId = listed.subscriptionId;
        // The key is the product id, so a monthly and a yearly product of "vip" are two entries.
        // Their common `gameSubscriptionId` leads both back to one status, and is set before the
        // store gets the product.
        store.addSubscription(listed.productId, subscription);
    }
}

void SubscriptionsCoreManager::onInitMade(PaymentProvider& store) {
    if (!isEnabled()) {
        return;
    }
    // Dropping the earlier subscription keeps a single handler when the store is initialised
    // again.
    storeContext_.unsubscribeAll();
    store.onNewActiveSubscription.subscribe(storeContext_,
                                            [this] { hasUnprocessedSubscriptions_ = true; });
}

// Finds the status or creates an inactive one that carries just the id, so that a screen can
// subscribe before any player record has arrived. Callers set values through the returned handle,
// which therefore has to share its state with the entry in the map.
IBehaviorSubject<PlayerActiveSubscription>
SubscriptionsCoreManager::statusOf(const std::string& subscriptionId) {
    if (const auto* known = activeSubscriptions_.find(subscriptionId)) {
        return *known;
    }
    return activeSubscriptions_.set(subscriptionId,
                                    BehaviorSubject(PlayerActiveSubscription{subscriptionId}));
}

SubscriptionsCoreManager::Status
SubscriptionsCoreManager::getSubscriptionStatus(const std::string& subscriptionId) {
    // Asking has a side effect: an id not seen before joins `knownStatuses`, though not
    // `getActiveSubscriptions`.
    return statusOf(subscriptionId);
}

void SubscriptionsCoreManager::setActiveSubscriptions(
    const std::vector<PlayerActiveSubscription>& list) {
    // Whether one still runs is told by the server's time. While that is fetched again, as after a
    // reset of the progress, the statuses wait for the record that the next log-in brings.
    if (!BackendTime::isTimeValid()) {
        return;
    }
    OrderedSet<std::string> named;
    for (const PlayerActiveSubscription& entry : list) {
        // The comparison is strict: an entry whose `validUntil` equals the present moment is
        // already inactive. Expired entries still count as named, so the second loop leaves them
        // alone.
        const bool isActive = entry.validUntil > BackendTime::Now();
        named.insert(entry.subscriptionId);
        statusOf(entry.subscriptionId)
            .setValue(isActive ? entry : PlayerActiveSubscription{entry.subscriptionId});
    }
    // `knownStatuses` returns a copy, so a subscriber that asks for a new id during `setValue`
    // cannot disturb this loop. With "vip" and "pass" known and only "vip" in the list, "pass" is
    // reset here.
    for (const PlayerActiveSubscription& status : knownStatuses()) {
        if (!named.contains(status.subscriptionId)) {
            statusOf(status.subscriptionId).setValue({status.subscriptionId});
        }
    }
}

std::vector<PlayerActiveSubscription> SubscriptionsCoreManager::knownStatuses() const {
    std::vector<PlayerActiveSubscription> statuses;
    for (const auto& [id, status] : activeSubscriptions_) {
        statuses.push_back(status.value());
    }
    return statuses;
}

std::vector<PlayerActiveSubscription> SubscriptionsCoreManager::getActiveSubscriptions() const {
    std::vector<PlayerActiveSubscription> active = knownStatuses();
    std::erase_if(active, [](const PlayerActiveSubscription& each) { return !each.isValid(); });
    return active;
}

// Takes a product id, the key used at registration, not the id that several products share.
Ref<InAppSubscription>
SubscriptionsCoreManager::getSubscription(const std::string& productId) const {
    return PaymentProvider::Instance().subscriptions().valueOr(productId);
}

std::vector<std::string> SubscriptionsCoreManager::getSubscriptionsGroup(
    const std::string& subscriptionId,
    const std::optional<std::vector<std::string>>& filter) const {
    std::vector<std::string> productIds;
    for (const RealMoneySubscription& listed : subscriptions_) {
        // No filter lets every product of the subscription through, while an empty filter lets
        // none through. The result keeps the order of the price list.
        if (listed.subscriptionId == subscriptionId &&
            (!filter || Lists::contains(*filter, listed.productId))) {
            productIds.push_back(listed.productId);
        }
    }
    return productIds;
}

Task<PaymentProvider::PurchaseResult> SubscriptionsCoreManager::buySubscriptionAsync(
    Ref<InAppSubscription> subscription, std::string paymentId,
    PaymentProvider::TransactionCallbacks purchaseEvents) {
    PaymentProvider::PurchaseResult result = co_await PaymentProvider::Instance().buyProductAsync(
        subscription, paymentId, purchaseEvents);
    // The provider's own verdict is replaced: success needs a store product that is not known to
    // be expired. The null test comes first because `processSubscriptionResult` dereferences the
    // product.
    result.success = result.storeProduct && processSubscriptionResult(result.storeProduct);
    co_return result;
}

bool SubscriptionsCoreManager::processSubscriptionResult(const Ref<INativeProduct>& product) {
    const std::string storeId = product->storeProductId().value_or("");
    Log::warning("Subscription purchase processing {}", storeId);
    const std::optional<StoreSubscriptionInfo> info = getSubscriptionInfo(*product);
    // Leaves before the confirmation, so an expired subscription is neither confirmed nor reported
    // to analytics.
    if (info && info->isExpired) {
        return false;
    }
    PaymentProvider::Instance().confirmPayment(product);
    // A free trial is confirmed like a purchase but kept out of analytics. A product without
    // subscription info takes the other branch and is reported.
    if (info && info->isFreeTrial) {
        Log::warning("[Subscriptions] Subscription {} is in Free Trial", storeId);
    } else {
        api_->logSubscriptionRenewal(product);
    }
    return true;
}

Task<void> SubscriptionsCoreManager::processPendingSubscriptions() {
    // Whether a subscription still runs is a question for the server's time. While that reloads,
    // the subscriptions wait for the next route, which comes with the reloaded game.
    if (!hasUnprocessedSubscriptions_ || !BackendTime::isTimeValid()) {
        return completedTask();
    }
    // Lowered before the work starts, so that a subscription reported during the loop raises it
    // again and is not forgotten.
    hasUnprocessedSubscriptions_ = false;
    Log::guard([this] {
        for (const auto& [id, subscription] : PaymentProvider::Instance().subscriptions()) {
            const Ref<INativeProduct> product = subscription->nativeProduct;
            // Registered products that carry no receipt have nothing to finish.
            if (!product || !product->getReceipt()) {
                continue;
            }
            // The status belongs to the shared id: once the record holds "vip", a receipt for any
            // of its products is confirmed without another report to analytics.
            if (statusOf(subscription->gameSubscriptionId).value().isValid()) {
                // The player record holds it already: a game that died before it confirmed the
                // order left it open, and the store would report it at every start.
                PaymentProvider::Instance().confirmPayment(product);
            } else {
                processSubscriptionResult(product);
            }
        }
    });
    return completedTask();
}

Task<bool> SubscriptionsCoreManager::restorePurchases() {
    Log::info("[Subscriptions] starting restoring purchases");
    const bool isRestored = co_await PaymentProvider::Instance().restorePurchases();
    Log::info("[Subscriptions] restore result={}", isRestored ? "True" : "False");
    // Raised by hand, so the receipts are gone through even if the restore failed or reported
    // nothing new. If the server's time is not valid at that moment, the flag stays up for a later
    // call.
    hasUnprocessedSubscriptions_ = true;
    co_await processPendingSubscriptions();
    co_return isRestored;
}

std::string SubscriptionsCoreManager::getSubscriptionsDebugInfo() const {
    std::string text;
    // The ids printed are product ids, so a subscription sold as two products fills two blocks.
    for (const auto& [id, subscription] : PaymentProvider::Instance().subscriptions()) {
        const SubscriptionMetadata& metadata = subscription->subscriptionMetadata;
        text += fmt::format("Subscription Info\nID: {}\nStoreId: {}\nPrice: {}\nDuration: {}\n", id,
                            subscription->storeId, subscription->price.ToString(),
                            describe(metadata.subscriptionDuration));
        text += metadata.trialDuration ? "Trial Duration: " + describe(*metadata.trialDuration)
                                       : "NO TRIAL";
        text += "\n=========================\n";
    }
    return text;
}

/*
 * Registers products, opens the store with them and leads each purchase to whoever waits for it.
 * Registration fills the maps, init sends their definitions, and onInitialized attaches the
 * store's listings and prices. buyProduct records a transaction, which the store's answer ends
 * through callPaymentCallback. A successful purchase without a transaction is kept as a pending
 * product or emitted as a subscription. confirmPayment closes a purchase once it has been granted.
 */
#include "services/store/payment_provider.h"

#include "core/util/is_package_installed.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/log.h"
#include "platform/stand_ins/store_service.h"
#include "services/store/subscriptions_core_manager.h"

namespace {

/// A store that knows no price reports this, or less.
constexpr Decimal NO_STORE_PRICE = Decimal::fromCents(1);

// Uses virtualPrice, since price may already hold the store's local price when the store is
// initialised again.
StoreDefinition define(const IPurchasableProduct& product, StoreProductType type) {
    return {product.storeId, product.title, type, product.virtualPrice.amount,
            product.virtualPrice.currency};
}

StoreDefinition define(const InAppProduct& product) {
    return define(product, product.isNonConsumable ? StoreProductType::NonConsumable
                                                   : StoreProductType::Consumable);
}

StoreDefinition define(const InAppSubscription& subscription) {
    const SubscriptionMetadata& metadata = subscription.subscriptionMetadata;
    StoreDefinition definition = define(subscription, StoreProductType::Subscription);
    definition.periodMs = metadata.subscriptionDuration.durationMs();
    // A subscription without a trial is defined with a trial of 0 ms.
    definition.trialMs = metadata.trialDuration ? metadata.trialDuration->durationMs() : 0;
    return definition;
}

// Never returns null: a missing listing still gets a wrapper, whose getters then answer with
// nothing.
Ref<INativeProduct> wrap(const Ref<StoreListing>& listing) {
    if (listing && listing->definition.type == StoreProductType::Subscription) {
        return makeRef<StoreNativeSubscription>(listing);
    }
    return makeRef<StoreNativeProduct>(listing);
}

// Null has two causes here: no wrapper yet, as before the store is initialised, or a wrapper
// around no listing.
Ref<StoreListing> getUnderlyingProduct(const Ref<INativeProduct>& product) {
    return product ? product->getUnderlyingProduct() : nullptr;
}

} // namespace

// The store id is fixed here, so configure must come first: prefix "shop." and id "gems" give
// "shop.gems". Both maps hold the same object, so a change made through one is seen through the
// other.
void PaymentProvider::addProduct(const std::string& id, Ref<InAppProduct> product) {
    product->id = id;
    product->storeId = params_.storePrefix + id;
    products_.set(id, product);
    storeProducts_.set(product->storeId, product);
}

void PaymentProvider::addSubscription(const std::string& id, Ref<InAppSubscription> subscription) {
    subscription->id = id;
    subscription->storeId = params_.storePrefix + id;
    subscriptions_.set(id, subscription);
    storeProducts_.set(subscription->storeId, subscription);
}

Ref<InAppSubscription>
PaymentProvider::getApplicationSubscription(const INativeProduct& product) const {
    // A store id that belongs to an InAppProduct gives null, because the cast checks the kind.
    return storeProducts_.valueOr(product.storeProductId().value_or("")).as<InAppSubscription>();
}

Ref<InAppProduct> PaymentProvider::getApplicationProduct(const StoreListing& listing) const {
    return storeProducts_.valueOr(listing.definition.id).as<InAppProduct>();
}

Ref<IPurchasableProduct>
PaymentProvider::getApplicationPurchasableProduct(const StoreListing& listing) const {
    Ref<IPurchasableProduct> product = storeProducts_.valueOr(listing.definition.id);
    if (!product) {
        Log::error("[InApps] Product not found={}", listing.definition.id);
    }
    return product;
}

void PaymentProvider::init() {
    // Sets the flag and tests its old value in one step. Only onInitialized and onInitializeFailed
    // clear it, so a new start is possible after either answer.
    if (std::exchange(initInProcess_, true)) {
        return;
    }
    Log::info("[Purchasing] init store {}", StoreService::NAME);
    // The definitions are collected at this moment; a product added later reaches the store only
    // with the next init.
    std::vector<StoreDefinition> definitions;
    for (const auto& [id, product] : products_) {
        definitions.push_back(define(*product));
    }
    for (const auto& [id, subscription] : subscriptions_) {
        definitions.push_back(define(*subscription));
    }
    StoreService::initialize(definitions, static_cast<StoreListener*>(this));
}

void PaymentProvider::init(Callback<void(bool)> callback) {
    if (initInProcess_) {
        return callback(false);
    }
    // Stored before the start, so that an answer given during init() already finds it.
    initCallback_ = std::move(callback);
    init();
}

void PaymentProvider::onInitialized() {
    initInProcess_ = false;
    isSupported_ = true;
    for (const auto& [storeId, product] : storeProducts_) {
        const Ref<StoreListing> listing = StoreService::findListing(storeId);
        // Set even without a listing; buyProduct then finds no underlying listing and refuses the
        // purchase.
        product->nativeProduct = wrap(listing);
        // A store price of 0.01 or less counts as unknown and leaves the price as it was, at first
        // the registered one.
        if (listing && listing->definition.price > NO_STORE_PRICE) {
            product->price = {listing->definition.price, listing->definition.currency};
        }
    }
    // Subscriptions are brought up to date before the callback runs, so whoever waits for the
    // start comes after them.
    SubscriptionsCoreManager::Instance().onInitMade(*this);
    callInitCallback();
}

void PaymentProvider::onInitializeFailed(StoreInitFailure reason) {
    // isSupported_ is not touched: it stays false after a failed first start, and true if an
    // earlier start succeeded.
    initInProcess_ = false;
    if (reason == StoreInitFailure::AppNotKnown) {
        Log::error("[Purchasing] Can't inialize store={}", enumName(reason));
    }
    callInitCallback();
}

void PaymentProvider::callInitCallback() {
    // The callback is taken out before it is called, so it runs once and may itself ask for
    // another init without its new callback being lost.
    if (const auto callback = std::exchange(initCallback_, {})) {
        Log::info("[PaymentProvider] repeated init result={}", isSupported_ ? "True" : "False");
        callback(isSupported_);
    }
}

Task<PaymentProvider::PurchaseResult>
PaymentProvider::buyProductAsync(Ref<IPurchasableProduct> product, std::string paymentId,
                                 TransactionCallbacks purchaseEvents) {
    // The lambda refers to this call's parameters, so it has to run before the function returns.
    return whenCalled<PurchaseResult>(
        [&](auto done) { buyProduct(product, paymentId, done, std::move(purchaseEvents)); });
}

void PaymentProvider::buyProduct(const Ref<IPurchasableProduct>& product,
                                 const std::string& paymentId, CallbackPurchase callback,
                                 TransactionCallbacks purchaseEvents) {
    const Ref<StoreListing> listing = getUnderlyingProduct(product->nativeProduct);
    // Nothing has been recorded or paused yet, so this answer needs no clean-up.
    if (!isSupported_ || !listing || !listing->availableToPurchase) {
        return callback({.canBeTroubleshooted = true});
    }
    // One purchase per product at a time: a second entry would replace the first buyer's callback.
    // The second caller gets a plain failure and the first purchase goes on.
    if (transactions_.contains(product->id)) {
        Log::error("Purchase is in pending state {}", product->id);
        return callback({});
    }
    // Leaving the game for the store's sheet must not count as a pause.
    BackendTimeManager::pauseTimeChecks();
    // Recorded before the store is called, so that even an immediate answer finds its transaction.
    // From here on, each way out must reach callPaymentCallback, which also resumes the time
    // checks.
    transactions_.set(product->id, {purchaseEvents.onAfterStoreTransactionFinished, callback});
    // The store already holds a purchase that was not granted, so that one is handed over and no
    // new one is started. The "before" hook is skipped, but the "after" hook still runs.
    if (product->isPending) {
        return deliver(listing);
    }
    Log::guard(purchaseEvents.onBeforeStoreTransactionStarted);
    StoreService::initiatePurchase(listing, paymentId);
}

void PaymentProvider::processPurchase(const Ref<StoreListing>& listing) {
    Log::warning("[InApps] Process purchase={}", listing->definition.id);
    deliver(listing);
}

void PaymentProvider::onPurchaseFailed(const Ref<StoreListing>& listing,
                                       StorePurchaseFailure reason) {
    const Ref<IPurchasableProduct> product = getApplicationPurchasableProduct(*listing);
    Log::warning("[InApps] Purchase failed={}/{}. InAppProduct={}", listing->definition.id,
                 enumName(reason), product ? product->id : "");
    if (!product) {
        return;
    }
    // The store already has this purchase, so it is delivered as a success, not reported as a
    // failure.
    if (reason == StorePurchaseFailure::DuplicateTransaction) {
        deliver(listing);
    } else {
        callPaymentCallback(*product, {});
    }
}

void PaymentProvider::onPurchaseDeferred(const Ref<StoreListing>& listing) {
    Log::warning("[InApps] Purchase deferred={}", listing->definition.id);
    if (const Ref<IPurchasableProduct> product = getApplicationPurchasableProduct(*listing)) {
        // This ends the transaction. When the purchase goes through later, deliver finds nobody
        // waiting and treats it as unclaimed.
        callPaymentCallback(*product, {.isDeferred = true});
    }
}

void PaymentProvider::deliver(const Ref<StoreListing>& listing) {
    const Ref<IPurchasableProduct> product = getApplicationPurchasableProduct(*listing);
    if (!product) {
        return;
    }
    // A fresh wrapper is made because this listing carries the purchase that has just arrived.
    const Ref<INativeProduct> native = wrap(listing);
    const PurchaseResult result{
        .success = true, .transactionId = getTransactionId(native), .storeProduct = native};
    // The callback comes first in the condition, so a waiting buyer is answered even without a
    // receipt. An unclaimed purchase without one is dropped.
    if (callPaymentCallback(*product, result) || !listing->receipt) {
        return;
    }
    // Nobody is waiting: it was bought in an earlier run, renewed or restored.
    if (const Ref<InAppProduct> unclaimed = product.as<InAppProduct>()) {
        // The product is filled in before the callback, which may read its purchase or confirm it
        // at once. The pending flag stays until confirmPayment, and buyProduct relies on it.
        unclaimed->nativeProduct = native;
        unclaimed->isPending = true;
        pendingCallback_(unclaimed);
    } else {
        onNewActiveSubscription.emit(result);
    }
}

bool PaymentProvider::callPaymentCallback(const IPurchasableProduct& product,
                                          const PurchaseResult& result) {
    // Copied out and erased before anything is called, so the callbacks may start another purchase
    // of the same product. The result of erase tells whether anyone was waiting, and only then are
    // the time checks resumed, which matches the pause in buyProduct.
    const Transaction transaction = transactions_.valueOr(product.id);
    if (!transactions_.erase(product.id)) {
        return false;
    }
    Log::guard(transaction.onAfterStoreTransactionFinished);
    BackendTimeManager::resumeTimeChecks();
    transaction.finalCallback(result);
    return true;
}

void PaymentProvider::confirmPayment(const Ref<INativeProduct>& product) {
    const Ref<StoreListing> listing = getUnderlyingProduct(product);
    if (!listing) {
        return;
    }
    // Without a receipt there is nothing to close at the store, but the pending flag below is
    // cleared all the same.
    if (listing->receipt) {
        StoreService::confirmPendingPurchase(*listing);
    }
    if (const Ref<InAppProduct> granted = getApplicationProduct(*listing)) {
        granted->isPending = false;
    }
}

std::optional<std::string> PaymentProvider::getTransactionId(const Ref<INativeProduct>& product) {
    const Ref<StoreListing> listing = getUnderlyingProduct(product);
    if (!listing) {
        return std::nullopt;
    }
    // On Amazon the whole receipt is the proof, and a missing one leaves just "amazon::".
    // Elsewhere the signature and the signed data are joined as "google2::signature::json", or
    // nothing is returned if either is missing.
    if (IsPackageInstalled::CurrentGameStore() == GameStore::Amazon) {
        return "amazon::" + listing->receipt.value_or("");
    }
    if (const auto info = InAppGooglePlayInfo::getInfo(*listing)) {
        return fmt::format("google2::{}::{}", info->signature, info->jsonData);
    }
    return std::nullopt;
}

void PaymentProvider::setPendingCallback(CallbackPending callback) {
    pendingCallback_ = std::move(callback);
    // Products that became pending earlier are replayed to the new callback. The loop runs over a
    // separate list, so the callback may confirm products meanwhile.
    for (const Ref<InAppProduct>& product : pendingProducts()) {
        pendingCallback_(product);
    }
}

std::vector<Ref<InAppProduct>> PaymentProvider::pendingProducts() const {
    std::vector<Ref<InAppProduct>> pending;
    for (const auto& [id, product] : products_) {
        if (product->isPending) {
            pending.push_back(product);
        }
    }
    return pending;
}

Task<bool> PaymentProvider::restorePurchases() {
    // Before a successful start the store is not asked, and the task is already complete with
    // false.
    return isSupported_ ? StoreService::restoreTransactions() : completedTask(false);
}

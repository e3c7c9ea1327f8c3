#pragma once

#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/callback.h"
#include "platform/base/ordered.h"
#include "platform/base/task.h"
#include "platform/stand_ins/store_listener.h"
#include "services/store/subscription_records.h"

#include <vector>

/// Carries purchases between the game and the platform's store, and keeps those that arrive unasked
/// until the game has granted them. It knows nothing of rewards, the backend or analytics.
class PaymentProvider : public Singleton<PaymentProvider>, public StoreListener {
public:
    struct Params {
        /// Put before a game id, it gives the store's id.
        std::string storePrefix;
    };

    struct PurchaseResult {
        bool success = false;
        /// The store was not ready or lacked the product, which trying again may cure.
        bool canBeTroubleshooted = false;
        /// Not failed: the store reports the purchase later, as one that nobody waits for.
        bool isDeferred = false;
        std::optional<std::string> transactionId;
        Ref<INativeProduct> storeProduct;
    };

    using CallbackPurchase = Callback<void(PurchaseResult)>;
    using CallbackPending = Callback<void(Ref<InAppProduct>)>;

    /// The hooks of one purchase, each called at most once.
    struct TransactionCallbacks {
        Callback<void()> onBeforeStoreTransactionStarted;
        Callback<void()> onAfterStoreTransactionFinished;
    };

    void configure(Params params) { params_ = std::move(params); }
    void addProduct(const std::string& id, Ref<InAppProduct> product);
    void addSubscription(const std::string& id, Ref<InAppSubscription> subscription);

    Ref<InAppProduct> getProduct(const std::string& id) const { return products_.valueOr(id); }
    const OrderedMap<std::string, Ref<InAppSubscription>>& subscriptions() const {
        return subscriptions_;
    }
    Ref<InAppSubscription> getApplicationSubscription(const INativeProduct& product) const;

    /// Starts the store with what was registered, unless that is under way.
    void init();
    /// Answers `isSupported` afterwards, or false at once while an initialisation is running.
    void init(Callback<void(bool)> callback);
    bool isSupported() const { return isSupported_; }

    /// `paymentId` travels with the purchase into its receipt.
    Task<PurchaseResult> buyProductAsync(Ref<IPurchasableProduct> product, std::string paymentId,
                                         TransactionCallbacks purchaseEvents = {});
    void buyProduct(const Ref<IPurchasableProduct>& product, const std::string& paymentId,
                    CallbackPurchase callback, TransactionCallbacks purchaseEvents = {});
    /// Ends the transaction at the store, which until then reports it again at every start.
    void confirmPayment(const Ref<INativeProduct>& product);
    /// The proof of a purchase, as the backend takes it.
    static std::optional<std::string> getTransactionId(const Ref<INativeProduct>& product);

    /// Hears of each product that is pending now, and of each that comes to be.
    void setPendingCallback(CallbackPending callback);
    std::vector<Ref<InAppProduct>> pendingProducts() const;
    /// What the store restores arrives as pending products and through `onNewActiveSubscription`.
    Task<bool> restorePurchases();

    /// A subscription's purchase that arrived while none was in progress.
    Subject<PurchaseResult> onNewActiveSubscription;

private:
    struct Transaction {
        Callback<void()> onAfterStoreTransactionFinished;
        CallbackPurchase finalCallback;
    };

    void onInitialized() override;
    void onInitializeFailed(StoreInitFailure reason) override;
    void processPurchase(const Ref<StoreListing>& listing) override;
    void onPurchaseFailed(const Ref<StoreListing>& listing, StorePurchaseFailure reason) override;
    void onPurchaseDeferred(const Ref<StoreListing>& listing) override;

    void deliver(const Ref<StoreListing>& listing);
    bool callPaymentCallback(const IPurchasableProduct& product, const PurchaseResult& result);
    void callInitCallback();
    Ref<InAppProduct> getApplicationProduct(const StoreListing& listing) const;
    Ref<IPurchasableProduct> getApplicationPurchasableProduct(const StoreListing& listing) const;

    Params params_;
    OrderedMap<std::string, Ref<InAppProduct>> products_;
    OrderedMap<std::string, Ref<InAppSubscription>> subscriptions_;
    /// Both kinds, by the store's id.
    OrderedMap<std::string, Ref<IPurchasableProduct>> storeProducts_;
    /// The purchases in progress, by game id.
    OrderedMap<std::string, Transaction> transactions_;
    CallbackPending pendingCallback_;
    Callback<void(bool)> initCallback_;
    bool initInProcess_ = false;
    bool isSupported_ = false;
};

#pragma once

#include "economy/payments/payer_statistics.h"
#include "economy/payments/payment_result.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "services/store/subscriptions_core_manager.h"

class Player;

/// What the payment flow asks of the screens: one purchase run on the active scene, from the tap to
/// the last pop-up. The payment route answers it.
class IPaymentScreens {
public:
    virtual ~IPaymentScreens() = default;

    /// False when no scene is active, or when it was not bought.
    virtual Task<bool> buy(PaymentProductId id, PaymentParams params,
                           CurrentEvent currentEvent) = 0;
};

/// One product on the store's shelves.
struct CoinsPurchase {
    /// The badge that it wears.
    enum class Offer { None, BestOffer, MostPopular };

    PaymentProductId paymentProductId() const { return {product->id, std::nullopt}; }

    Ref<InAppProduct> product;
    TransactionBenefit gift;
    Offer offer = Offer::None;
};

/// The steps of a real-money purchase, which `PaymentRoute` takes in turn (docs/payments.md).
/// Only the backend grants what was bought; the store's transaction is finished after that.
class PaymentsManager : public Manager<PaymentsManager>,
                        public ISubscriptionsApi,
                        public PayerStatistics {
public:
    // The rates by which a reward is valued.
    static constexpr int CRYSTALS_PER_DOLLAR = 50;
    static constexpr int ENERGY_PER_MINUTE_UNLIMITED = 20;
    static constexpr float CRYSTALS_PER_ENERGY = 0.2f;
    static constexpr float DOLLARS_PER_CRYSTAL = 0.02f;
    static constexpr float DOLLARS_PER_ONE_ENERGY = 0.004f;

    void init() override;
    /// For ten seconds at most.
    Task<void> waitForStoreIsReady();

    /// Nothing for a product that the price list lacks. Adds the bonuses that are due, and
    /// resolves placeholder items.
    std::optional<CreatePaymentRequest> createPaymentRequest(const InAppProduct& product,
                                                             const PaymentParams& params) const;
    /// Creates the payment on the backend, and has the store charge for it.
    Task<Ref<PaymentResult>> buyProduct(Ref<InAppProduct> product, PaymentParams params,
                                        CurrentEvent currentEvent);
    /// Shows the backend the store's proof, which makes it grant the payment if it has not yet.
    Task<TransactionStatus> checkStatus(Ref<PaymentResult> result);
    /// Finishes a payment that the backend has granted, and fetches the record that holds it.
    Task<void> confirmProduct(Ref<PaymentResult> result, CurrentEvent currentEvent);
    /// A status is being asked for, or a granted payment confirmed: the backend's record may hold
    /// more than the game's copy until it is over.
    static bool isSettling();

    /// For the result's own contents if it has a payment record, or else for the product's.
    std::optional<PaymentConfirmationInfo> getConfirmationInfo(const Ref<PaymentResult>& result,
                                                               const InAppProduct& product) const;

    /// The crystal packs for the store, from the smallest up.
    std::vector<CoinsPurchase> getCrystalsList() const;
    /// Leaves out what is not on sale. The third id is the most popular, the fifth the best offer.
    std::vector<CoinsPurchase> getPurchaseList(const std::vector<std::string>& productIds) const;
    std::optional<CoinsPurchase> getPurchase(const std::string& productId) const;

    /// Runs the payment route for a sale's product, and tells whether it was bought.
    Task<bool> buySalePurchase(PaymentProductId id, std::string saleId, PurchaseReferer referer,
                               CurrentEvent currentEvent);
    /// Each purchase that the backend has granted, with its product, wherever it was made.
    const Subject<PaymentProductId>& purchaseConfirmed() const { return purchaseConfirmed_; }

    const IBehaviorSubjectReadonly<bool>& hasSandboxTransactions() const { return hasSandbox_; }
    std::vector<RealMoneySubscription> getSubscriptionsList() const override;
    void logSubscriptionRenewal(const Ref<INativeProduct>& product) override;

    /// For developers: reports every purchase a second time, as a test transaction.
    bool debugRealPaymentsAnalytics = false;

private:
    void onPlayerUpdated(const Player& player);

    BehaviorSubject<bool> hasSandbox_;
    Subject<PaymentProductId> purchaseConfirmed_;
};

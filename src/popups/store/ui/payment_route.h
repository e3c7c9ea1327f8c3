#pragma once

#include "core/callbacks/callbacks.h"
#include "economy/payments/payment_result.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/weak.h"

class GameScene;
struct MiniRouteParams;

/// Runs one real-money purchase on its scene, from the player's tap to the last pop-up.
class PaymentRoute : public Object {
public:
    struct Params {
        /// The caller then sets `product`.
        Params(PaymentParams paymentParams, CurrentEvent currentEvent);
        Params(const PaymentProductId& id, PaymentParams paymentParams, CurrentEvent currentEvent);

        Ref<InAppProduct> product;
        CurrentEvent currentEvent;
        bool showSuccessConfirmation = true;
        PaymentParams additionalInfo;
    };

    explicit PaymentRoute(GameScene& scene);

    /// Tells whether it was bought. False at once while another purchase runs.
    Task<bool> buy(Params params);
    void startPaymentRoute(Params params, CallbackSuccess callback);
    /// The last purchase was not bought, but may still be: the store deferred it, or the backend
    /// has not confirmed it yet. It then arrives without being asked.
    bool isLastPurchaseUnsettled() const { return isLastPurchaseUnsettled_; }

private:
    Task<bool> makePurchase(Params params);
    Task<Ref<PaymentResult>> buyWithOneRetry(Params params);
    Task<TransactionStatus> waitForStatus(Ref<PaymentResult> result);
    Task<bool> onCanceled(Ref<PaymentResult> result);
    Task<bool> onStillProcessing(Ref<PaymentResult> result, Params params);
    Task<bool> onPaid(Ref<PaymentResult> result, Params params);
    template <class T>
    Task<T> behindSpinner(Task<T> work);

    Weak<GameScene> scene_;
    ManualSubjectContext context_;
    bool isRunning_ = false;
    bool isLastPurchaseUnsettled_ = false;
};

/// Shows the purchases that were confirmed in the background.
class ProcessPendingPaymentsRoute : public Object {
public:
    static void inGameRoute(GameScene& scene, CallbackVoid callback);
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
    static bool hasTransactionsToProcess();

    explicit ProcessPendingPaymentsRoute(GameScene& scene);

    /// False at once while it is running already.
    Task<bool> startProcessPendingPaymentsRoute();

private:
    Weak<GameScene> scene_;
    ManualSubjectContext context_;
    bool isRunning_ = false;
};

#pragma once

#include "economy/payments/payment_result.h"
#include "framework/patterns/manager.h"

/// The purchases that the store has charged for and the backend has not yet answered about. It
/// asks again every ten seconds, and keeps those that succeed until a scene has shown them.
///
/// It outlives re-authentication, as the store reports a purchase again only at the next start.
class UnconfirmedPayments : public Singleton<UnconfirmedPayments> {
public:
    /// A purchase that is waiting already is not added twice.
    void markAsNonConfirmed(const Ref<PaymentResult>& result, const CurrentEvent& currentEvent);
    int count() const { return static_cast<int>(notConfirmedPayments_.size()); }

    void addPaymentToShow(Ref<PaymentResult> result) {
        toBeDisplayed_.push_back(std::move(result));
    }
    bool hasUndisplayedPayments() const { return !toBeDisplayed_.empty(); }
    /// The oldest one, which then counts as shown.
    Ref<PaymentResult> takePaymentToShow();

private:
    struct Waiting {
        Ref<PaymentResult> result;
        CurrentEvent currentEvent;
    };

    Task<void> processNotConfirmedPayments();
    Task<void> confirmTransactionSilently(Waiting payment);

    std::vector<Waiting> notConfirmedPayments_;
    std::vector<Ref<PaymentResult>> toBeDisplayed_;
    bool isProcessing_ = false;
};

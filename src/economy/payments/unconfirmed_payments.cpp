/*
 * Keeps asking about charged purchases until each has a final answer. Queuing a payment starts a
 * single loop, which passes over the queue, waits and repeats until the queue is empty. Payments
 * still processing stay queued, and successful ones are confirmed and moved to the list from which
 * scenes take them.
 */
#include "economy/payments/unconfirmed_payments.h"

#include "economy/payments/payments_manager.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

#include <algorithm>

namespace {

constexpr float SECONDS_BETWEEN_PASSES = 10;

} // namespace

void UnconfirmedPayments::markAsNonConfirmed(const Ref<PaymentResult>& result,
                                             const CurrentEvent& currentEvent) {
    // Compared by transaction id, because the same purchase may arrive in another result object.
    const bool isKnown = std::ranges::any_of(notConfirmedPayments_, [&](const Waiting& waiting) {
        return waiting.result->transactionId == result->transactionId;
    });
    if (!isKnown) {
        notConfirmedPayments_.push_back({result, currentEvent});
    }
    if (!isProcessing_) {
        processNotConfirmedPayments();
    }
}

Ref<PaymentResult> UnconfirmedPayments::takePaymentToShow() {
    // `at` throws on an empty list, so check `hasUndisplayedPayments` first.
    const Ref<PaymentResult> oldest = toBeDisplayed_.at(0);
    toBeDisplayed_.erase(toBeDisplayed_.begin());
    return oldest;
}

Task<void> UnconfirmedPayments::processNotConfirmedPayments() {
    isProcessing_ = true;
    while (!notConfirmedPayments_.empty()) {
        try {
            // Iterates over a copy, because the queue may grow or shrink during the awaits.
            // Payments added meanwhile wait for the next pass.
            for (const Waiting& payment : std::vector(notConfirmedPayments_)) {
                co_await confirmTransactionSilently(payment);
            }
        } catch (...) {
            // An exception ends the pass but not the loop, and what is still queued is asked about
            // again after the delay.
            Log::currentException("[PaymentManager] ");
        }
        if (!notConfirmedPayments_.empty()) {
            co_await delaySeconds(SECONDS_BETWEEN_PASSES);
        }
    }
    isProcessing_ = false;
}

Task<void> UnconfirmedPayments::confirmTransactionSilently(Waiting payment) {
    const TransactionStatus status =
        co_await PaymentsManager::Instance().checkStatus(payment.result);
    if (status == TransactionStatus::Processing) {
        co_return;
    }
    if (status == TransactionStatus::Success) {
        // Confirmed before it is listed for display or removed. If this throws, the payment stays
        // queued.
        co_await PaymentsManager::Instance().confirmProduct(payment.result, payment.currentEvent);
        addPaymentToShow(payment.result);
    }
    // Reached for any status but `Processing`, so a payment that did not succeed leaves the queue
    // without being shown.
    std::erase_if(notConfirmedPayments_,
                  [&](const Waiting& waiting) { return waiting.result == payment.result; });
}

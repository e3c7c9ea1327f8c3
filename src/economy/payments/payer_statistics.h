#pragma once

#include "framework/bootstrap/payment_product_id.h"
#include "framework/time/backend_time.h"

/// What the player has paid, from the payments in the player record. Sums are whole dollars.
class PayerStatistics {
public:
    static int getTransactionsCount();
    static bool hasMadeRealPayments() { return getTransactionsCount() > 0; }

    static int getTotalCheck();
    /// Since this time of day, that many calendar days ago.
    static int getLastDaysTotalCheck(int daysCount);
    /// Of the last five payments.
    static float getAverageCheck();
    /// Among that many of the last payments; 0 means all.
    static int getHighestCheck(int lastTransactionsOnly);
    /// From 0, who has never paid, to 3.
    static int getPurchasesLevel();

    /// Unset without a payment.
    static BackendTime getFirstPaymentDate();
    static BackendTime getLastPaymentDate();

    /// An id without a child counts only the payments without one.
    static int getProductTransactionsCount(const PaymentProductId& id);
    static bool hasBoughtProduct(const std::string& gameProductId,
                                 const std::optional<std::string>& variationId = {});
    /// Searches the payments' full ids for the text of the id, or of its child alone.
    static bool hasMadePayment(const PaymentProductId& id, bool onlyChildId);
};

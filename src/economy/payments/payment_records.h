#pragma once

#include "economy/rewards/transaction_benefit.h"
#include "framework/time/backend_time.h"
#include "platform/base/guid.h"

/// One payment of the player, as the backend lists it.
struct PaymentBriefInfo {
    // The product, followed by a colon and the variation if there is one.
    std::string fullProductId() const;
    std::string fullGameProductId() const;

    void fromJSON(const JSONObject& json);

    Guid transactionId;
    std::string storeProductId;
    std::string gameProductId;
    std::optional<std::string> variationId;
    BackendTime paymentDate;
    /// A test payment.
    bool sandbox = false;
    int dollarPrice = 0;
};

/// A payment together with what the backend grants for it, bonuses included.
struct PaymentFullInfo : PaymentBriefInfo {
    void fromJSON(const JSONObject& json);

    TransactionBenefit benefit;
};

/// Asks the backend to expect a payment.
struct CreatePaymentRequest {
    JSONObject toJSON() const;

    std::string gameProductId;
    std::string storeProductId;
    std::optional<std::string> variationId;
    TransactionBenefit benefit;
};

enum class TransactionStatus {
    Unknown,
    Success,
    Failed,
    /// No answer came.
    Processing,
    AlreadyPurchased,
};

#pragma once

#include "economy/payments/payment_records.h"
#include "economy/referer.h"
#include "economy/rewards/benefit_processor.h"
#include "framework/bootstrap/payment_product_id.h"
#include "services/store/in_app_product.h"

/// What one real-money purchase is for, and where it was started.
struct PaymentParams {
    RefererCategory referer = RefererCategory::Unknown;
    /// Such as the id of a sale.
    std::string refererId = {};
    /// What to ask the backend for in place of the price list's contents. The backend grants only
    /// what its price list gives, so it refuses any other.
    std::optional<TransactionBenefit> benefitReplacement = {};
    /// The child product.
    std::optional<std::string> extraId = {};
    /// The caller may treat a payment that is still processing as done.
    bool allowFrontendFulfillment = false;
};

/// The outcome of one attempt to buy, which follows the purchase until it has been shown.
struct PaymentResult : Object {
    PaymentResult(Ref<InAppProduct> product, PaymentParams paymentParams)
        : product(std::move(product)), paymentParams(std::move(paymentParams)) {}

    PaymentProductId getProductId() const { return {product->id, paymentParams.extraId}; }

    Ref<InAppProduct> product;
    PaymentParams paymentParams;

    bool canceled = false;
    bool canceledNetworkError = false;
    /// Not paid yet: the store reports the purchase later, and it is granted then.
    bool deferredByStore = false;
    /// Mending the connection to the store or the backend, and trying again, may help.
    bool canBeTroubleshooted = false;

    /// The store's proof of the purchase, which is all that the backend needs to grant it.
    std::optional<std::string> transactionId;
    Ref<INativeProduct> storeProduct;
    /// The backend's record. A restored purchase has none until its status has been asked.
    std::optional<PaymentFullInfo> paymentFullInfo;
};

/// What each step that confirms a purchase to the player is told.
struct ConfirmationResultParams {
    /// Empty when the purchase was cancelled.
    Ref<PaymentResult> paymentResult;
    PaymentConfirmationInfo confirmationInfo;
    bool purchaseSuccess = false;
};

/*
 * Converts payments between the backend's JSON and the structs, and joins product and variation
 * into one id. Payments are read from the backend, and requests are written for it.
 */
#include "economy/payments/payment_records.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"
#include "economy/rewards/benefit_processor.h"
#include "framework/bootstrap/payment_product_id.h"

std::string PaymentBriefInfo::fullProductId() const {
    return PaymentProductId{storeProductId, variationId}.ToString();
}

std::string PaymentBriefInfo::fullGameProductId() const {
    return PaymentProductId{gameProductId, variationId}.ToString();
}

void PaymentBriefInfo::fromJSON(const JSONObject& json) {
    json.read("transactionId", transactionId)
        .read("storeProductId", storeProductId)
        .read("gameProductId", gameProductId)
        .read("variationId", variationId)
        .read("paymentDate", paymentDate)
        .read("dollarPrice", dollarPrice)
        .read("sandbox", sandbox);
}

// This method hides the base's fromJSON, so the common fields are filled only through the explicit
// call.
void PaymentFullInfo::fromJSON(const JSONObject& json) {
    PaymentBriefInfo::fromJSON(json);
    json.read("benefit", benefit);
}

// The processing version is added here and is not up to the caller.
JSONObject CreatePaymentRequest::toJSON() const {
    return {{"gameProductId", gameProductId},
            {"storeProductId", storeProductId},
            {"variationId", variationId},
            {"benefit", benefit},
            {"processingVersion", BenefitProcessorVersions::Current}};
}

// Generates the section's code for payment lists here, where its definition is included.
template class Section<std::vector<PaymentBriefInfo>>;

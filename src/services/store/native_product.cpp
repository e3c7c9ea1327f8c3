/*
 * Reads a purchase's details out of a store listing that may be absent. Each step that finds
 * something missing answers with nothing, so callers need a single check. The Google Play part
 * unpacks the signature and the signed data from the receipt.
 */
#include "services/store/native_product.h"

#include "core/json/json.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/stand_ins/store_service.h"

std::optional<std::string> StoreNativeProduct::transactionID() const {
    return product_ ? product_->transactionId : std::nullopt;
}

std::optional<std::string> StoreNativeProduct::storeProductId() const {
    // The explicit optional gives both branches a common type, which a plain string and nullopt
    // lack.
    return product_ ? std::optional(product_->definition.id) : std::nullopt;
}

std::optional<std::string> StoreNativeProduct::getReceipt() const {
    return product_ ? product_->receipt : std::nullopt;
}

std::optional<std::int64_t> StoreNativeSubscription::expirationDate() const {
    const Ref<StoreListing> product = getUnderlyingProduct();
    const auto info = product ? StoreService::subscriptionInfo(*product) : std::nullopt;
    if (!info) {
        return std::nullopt;
    }
    Log::info("[Subscription] expiration check:\nProductId: {}\nIsSubscribed: {}\n"
              "ExpirationDate: {}",
              product->definition.id, info->isExpired ? "False" : "True",
              CivilTime::utc(info->expiryTime).toString());
    // The expiry is logged above in either case, but a lapsed subscription gives nothing, not a
    // time in the past.
    return info->isExpired ? std::nullopt : std::optional(info->expiryTime);
}

std::optional<InAppGooglePlayInfo> InAppGooglePlayInfo::getInfo(const StoreListing& product) {
    if (!product.receipt || !product.transactionId) {
        return std::nullopt;
    }
    // The receipt is JSON whose "Payload" is a string holding JSON again, hence the two parses.
    // Without a payload, "{}" is parsed, both fields are missing and the result is nothing.
    const JSONObject payload(JSONObject(*product.receipt).getString("Payload", "{}"));
    const std::optional<std::string> signature = payload.getString("signature");
    const std::optional<std::string> jsonData = payload.getString("json");
    if (!signature || !jsonData) {
        return std::nullopt;
    }
    return InAppGooglePlayInfo{*signature, *jsonData};
}

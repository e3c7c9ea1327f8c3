/*
 * Turns an order into a purchase with a fresh order id and signs it with the key that
 * StoreReceipt::verify is later given.
 */
#include "server/payments/store_desk.h"

#include "platform/base/clock.h"
#include "platform/base/guid.h"
#include "server/actions/operations.h"
#include "server/payments/store_receipt.h"
#include "server/settings.h"

namespace server {

std::string StoreDesk::charge(const Settings& settings, std::string_view order) {
    const auto request = JSONType::parse(order).toObject();
    if (!request) {
        throw Refusal("The order cannot be read");
    }
    const std::string orderId = Guid::random().toString();
    // Made into text once, as the signature covers these exact characters; writing the JSON anew
    // for the answer could change them and fail the check.
    const std::string purchase = JSONObject{
        {"orderId", orderId},
        {"productId", requireText(*request, "productId")},
        {"developerPayload", requireText(*request, "payload")},
        {"purchaseTime",
         Clock::nowMs()}}.ToString();
    return JSONObject{
        {"orderId", orderId},
        {"purchase", purchase},
        {"signature", StoreReceipt::sign(purchase, settings.secret(STORE_RECEIPT_KEY))}}
        .ToString();
}

} // namespace server

/*
 * Turns a verified store receipt into time on a player's subscription. Each order gets its end
 * time once, in subscription_orders, and a repeated receipt reads that time back. The player's own
 * entry then keeps the later of its present end and the order's.
 */
#include "server/payments/subscription_endpoint.h"

#include "platform/base/strings.h"
#include "server/actions/operations.h"
#include "server/payments/store_receipt.h"
#include "server/settings.h"
#include "server/storage/storage.h"

namespace server {
namespace {

// Gives milliseconds; unit is an index into the table of days. Unit 1 with 2 periods gives
// 86,400,000 * 7 * 2 = 1,209,600,000.
std::int64_t lengthOf(const JSONObject& duration) {
    constexpr std::int64_t DAY = 86'400'000;
    constexpr int DAYS_OF_UNIT[] = {1, 7, 30, 365};
    const auto unit = duration.get<std::size_t>("unit");
    if (unit >= std::size(DAYS_OF_UNIT)) {
        throw Refusal("No such period");
    }
    return DAY * DAYS_OF_UNIT[unit] * duration.get<int>("periods");
}

/// A player's first order of a product is its trial, if it has one.
std::int64_t periodOfNewOrder(const Call& call, const JSONObject& product) {
    const auto metadata = product.get<JSONObject>("subscriptionMetadata");
    const auto earlier = call.database.query(
        "SELECT 1 FROM subscription_orders WHERE player = ? AND product = ?",
        {call.player.get<std::string>("id"), product.get<std::string>("productId")});
    const bool isTrial = earlier.empty() && metadata.hasKey("trialDuration");
    return lengthOf(metadata.get<JSONObject>(isTrial ? "trialDuration" : "subscriptionDuration"));
}

std::int64_t validUntilOf(const Call& call, const StoreReceipt& receipt,
                          const JSONObject& product) {
    const auto playerId = call.player.get<std::string>("id");
    const auto known = call.database.query(
        "SELECT player, valid_until FROM subscription_orders WHERE id = ?", {receipt.orderId});
    if (known.empty()) {
        // The period is worked out before the insertion, or the order would find itself as an
        // earlier one and never get the trial.
        const std::int64_t validUntil = call.now + periodOfNewOrder(call, product);
        call.database.change(
            "INSERT INTO subscription_orders (id, player, product, valid_until) VALUES (?, ?, ?, "
            "?)",
            {receipt.orderId, playerId, receipt.storeProductId, std::to_string(validUntil)});
        return validUntil;
    }
    if (known[0][0] != playerId) {
        throw Refusal("The order is another player's");
    }
    // A stored time that cannot be read counts as 0, so the maximum in storeSubscription leaves
    // the held time as it is.
    return Strings::parseLong(known[0][1]).value_or(0);
}

} // namespace

JSONObject storeSubscription(Call& call) {
    const auto receipt = StoreReceipt::verify(requireText(call.data, "transactionId"),
                                              call.settings.secret(STORE_RECEIPT_KEY));
    if (!receipt || receipt->orderId.empty()) {
        throw Refusal("No valid receipt");
    }
    const auto product = findIn(call.settings.priceList.get<JSONArray>("subscriptions"),
                                "productId", JSONType(receipt->storeProductId));
    if (!product) {
        throw Refusal("No such subscription");
    }

    const JSONType id = (*product)["subscriptionId"];
    const JSONArray active = arrayAt(call.player, "coreData.subscriptions");
    const JSONObject held = findIn(active, "subscriptionId", id).value_or(JSONObject());
    // A new order runs from now, not from the end of the held time. With 10 days left, a 30-day
    // order gives 30 days, not 40; with 100 left, it changes nothing.
    const std::int64_t validUntil =
        std::max(held.getLong("validUntil"), validUntilOf(call, *receipt, *product));
    // Entries go by subscriptionId but orders and trials by productId, so products that share a
    // subscriptionId extend one entry.
    upsertIn(active, "subscriptionId", {{"subscriptionId", id}, {"validUntil", validUntil}});
    return {};
}

} // namespace server

/*
 * Tells whether a subscription still runs, by backend time and including the final moment itself,
 * and stores its state under matching JSON keys.
 */
#include "services/store/player_active_subscription.h"

#include "core/json/json.h"

bool PlayerActiveSubscription::isValid() const {
    return validUntil >= BackendTime::Now();
}

JSONObject PlayerActiveSubscription::toJSON() const {
    return {{"subscriptionId", subscriptionId}, {"validUntil", validUntil}};
}

void PlayerActiveSubscription::fromJSON(const JSONObject& json) {
    json.read("subscriptionId", subscriptionId).read("validUntil", validUntil);
}

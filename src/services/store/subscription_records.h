#pragma once

#include "platform/base/named_enum.h"
#include "services/store/in_app_product.h"

NAMED_ENUM(SubscriptionDurationUnit, Day, Week, Month, Year);

struct SubscriptionDuration {
    /// Translated: "7 days", "1 month".
    std::string displayText() const;
    /// "1 (Month)".
    std::string ToString() const;
    std::int64_t durationMs() const;
    void fromJSON(const JSONObject& json);

    SubscriptionDurationUnit unit = SubscriptionDurationUnit::Day;
    int periods = 0;
};

struct SubscriptionMetadata {
    void fromJSON(const JSONObject& json);

    SubscriptionDuration subscriptionDuration;
    std::optional<SubscriptionDuration> trialDuration;
    std::optional<InAppPrice> trialPrice;
};

/// One store product of a subscription, as the price list sends it.
struct RealMoneySubscription {
    void fromJSON(const JSONObject& json);

    /// Shared by all the products that buy the same thing, such as "vip".
    std::string subscriptionId;
    std::string productId;
    int dollarPrice = 0;
    std::string title;
    std::string description;
    SubscriptionMetadata subscriptionMetadata;
};

/// A subscription product that is registered with the store.
class InAppSubscription : public IPurchasableProduct {
public:
    using IPurchasableProduct::IPurchasableProduct;

    static Ref<InAppSubscription> create(Decimal amount, std::string currency);

    std::string gameSubscriptionId;
    SubscriptionMetadata subscriptionMetadata;
};

#pragma once

#include "platform/base/named_enum.h"
#include "platform/base/object.h"
#include "services/analytics/statistics_parameters.h"
#include "services/store/in_app_price.h"

#include <cstdint>
#include <optional>
#include <string>

class INativeProduct;

NAMED_ENUM(FirstSessionFinishReason, Completed, Skipped);

/// Who is playing, as the analytics services know it.
struct StatisticsUserData {
    std::string playerId;
    int launch = 1;
    int level = 0;
};

/// A store purchase that was started, cancelled or completed.
struct RealMoneyReport {
    /// These two throw when the value is missing, which a provider then reports as its failure.
    const InAppPrice& requirePrice() const;
    std::string requireStoreTransactionId() const;
    /// "productId", "category" and, when there is a price, "price" as in "4.99USD".
    StatisticsParameters describe() const;

    std::string transactionId;
    std::string productId;
    std::optional<InAppPrice> price;
    std::string category;
    Ref<INativeProduct> nativeProduct;
    StatisticsParameters additionalArguments = StatisticsParameters::none();
};

/// A purchase paid with one of the game's own currencies.
struct InnerMoneyReport {
    /// "productId", "category", "price", "quantity", and the currency under the given key.
    StatisticsParameters describe(std::string_view currencyKey = "type") const;

    std::string productId;
    int productQuantity = 1;
    int priceAmount = 0;
    std::string priceCurrencyId;
    std::string category;
    StatisticsParameters additionalArguments = StatisticsParameters::none();
};

/// Turns the game's reports into those of one analytics service, overriding what that service has
/// a use for. An operation may throw: the facade logs that and goes on to the next provider.
class IStatisticsProvider : public Object {
public:
    virtual void setUserData(const StatisticsUserData&) {}
    virtual void logLevelUp(int /*newLevel*/) {}
    virtual void logRealMoneyPaymentCancel(const RealMoneyReport&) {}
    virtual void logRealMoneyPaymentInitiated(const RealMoneyReport&) {}
    virtual void logRealMoneyPayment(const RealMoneyReport&) {}
    virtual void logInnerMoneyPayment(const InnerMoneyReport&) {}
    virtual void logFlowPoint(const std::string& /*category*/, const std::string& /*name*/) {}
    virtual void logLevelWin(int /*level*/, const StatisticsParameters&) {}
    virtual void logLevelLose(int /*level*/, const StatisticsParameters&) {}
    virtual void logFirstSessionStep(int /*stepId*/, const std::string& /*stepName*/,
                                     std::int64_t /*durationMs*/) {}
    virtual void logEvent(const std::string& /*name*/, const StatisticsParameters&) {}
    virtual void logFirstSessionFinish(FirstSessionFinishReason, int /*lastEventId*/,
                                       const std::string& /*lastEventTitle*/) {}
    virtual void logServiceEvent(const std::string& /*type*/) {}
    virtual void logAhaMoment() {}
    virtual void setCustomValue(const std::string& /*key*/, const StatisticsParameters::Value&) {}
};

#pragma once

#include "services/analytics/analytics_channel.h"
#include "services/analytics/analytics_configs.h"
#include "services/analytics/statistics_provider.h"

/// Sends the attribution service those events for which it has a token, and the revenue.
class Statistics2_Adjust : public IStatisticsProvider {
public:
    using Config = AdjustConfig;
    using EventConfig = AdjustConfig::EventConfig;

    /// Starts the service.
    explicit Statistics2_Adjust(Config config);

    /// Goes through the provider that was made last, with its parameters, whatever the
    /// configuration says of the facade's events.
    static void logDirectEvent(const std::string& name, const StatisticsParameters& parameters,
                               JSONObject payload = {});

    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logEvent(const std::string& name, const StatisticsParameters& parameters) override;

private:
    const EventConfig* getEventConfig(const std::string& name) const;
    void
    sendAdjustMessage(AdjustMessage message, const JSONObject& arguments,
                      const StatisticsParameters& parameters = StatisticsParameters::none()) const;

    Config config_;
};

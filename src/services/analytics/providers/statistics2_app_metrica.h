#pragma once

#include "services/analytics/analytics_channel.h"
#include "services/analytics/event_table_provider.h"

/// Reports every event, and each purchase once for good. The game configures none.
class Statistics2_AppMetrica : public EventTableProvider {
public:
    /// Sees the parameters of every event, and may add to them.
    using ExtraDataWriter = Callback<void(StatisticsParameters&)>;

    struct Config {
        std::string apiKey;
        bool isDebug = false;
        ExtraDataWriter extraDataWriter;
    };

    explicit Statistics2_AppMetrica(Config config);

    /// Goes through the provider that was made last.
    static void logDirectEvent(const std::string& eventId, const StatisticsParameters& arguments);

    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logFirstSessionStep(int stepId, const std::string& stepName,
                             std::int64_t durationMs) override;

private:
    /// The configured writer sees the pairs of every event, and a list of none as an empty one.
    void sendEvent(const std::string& name, const StatisticsParameters& parameters) override;
    void send(AppMetricaMessage message, const JSONObject& arguments,
              const StatisticsParameters& parameters = StatisticsParameters::none()) const;

    Config config_;
};

/*
 * Declares a provider that filters named events by a list in its configuration and sends
 * real-money payments on a path of their own.
 */
#pragma once

#include "services/analytics/analytics_channel.h"
#include "services/analytics/event_table_provider.h"

/// Reports purchases, wins and the events that its configuration names. The game configures none.
class Statistics2_Kochava : public EventTableProvider {
public:
    struct Config {
        bool isDebug = false;
        std::string appToken;
        // Names that logEvent lets through; with the default, an empty list, it drops them all.
        std::vector<std::string> events;
    };

    explicit Statistics2_Kochava(Config config);

    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logEvent(const std::string& name, const StatisticsParameters& parameters) override;

private:
    void sendEvent(const std::string& name, const StatisticsParameters& parameters) override;
    // Leaving out the parameters sends none(), not an empty list.
    void send(KochavaMessage message, const JSONObject& arguments,
              const StatisticsParameters& parameters = StatisticsParameters::none()) const;

    Config config_;
};

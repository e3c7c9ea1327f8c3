/*
 * Declares a provider whose reports pass one sampling decision, made when it is constructed.
 * Overridden reports build their own messages, while sendEvent covers those sent as custom events.
 * Both ways meet in logDevToDevEvent, which drops everything for a player outside the sample.
 * setUserData has to be called for the service to be initialized.
 */
#pragma once

#include "services/analytics/analytics_channel.h"
#include "services/analytics/analytics_configs.h"
#include "services/analytics/event_table_provider.h"

/// Reports a sample of the players to the product-analytics service. The rest report nothing.
class Statistics2_DevToDev : public EventTableProvider {
public:
    using Config = DevToDevConfig;

    explicit Statistics2_DevToDev(Config config);

    void setUserData(const StatisticsUserData& data) override;
    void logLevelUp(int newLevel) override;
    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logInnerMoneyPayment(const InnerMoneyReport& payment) override;
    void logFirstSessionStep(int stepId, const std::string& stepName,
                             std::int64_t durationMs) override;
    void logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                               const std::string& lastEventTitle) override;
    void setCustomValue(const std::string& key, const StatisticsParameters::Value& value) override;

private:
    void sendEvent(const std::string& name, const StatisticsParameters& parameters) override;
    void
    logDevToDevEvent(DevToDevMessage message, const JSONObject& arguments,
                     const StatisticsParameters& parameters = StatisticsParameters::none()) const;
    void logDevToDevCustomEvent(const std::string& name,
                                const StatisticsParameters& parameters) const;
    void performInit();

    // Must stay declared above isDevToDevEnabled_: members are initialized in this order, and that
    // flag is worked out from config_.sampling.
    Config config_;
    bool isDevToDevEnabled_;
    // Set by the first performInit, so that repeated setUserData calls do not initialize the
    // service again.
    bool isInitMade_ = false;
};

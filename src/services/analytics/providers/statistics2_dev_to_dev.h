#pragma once

#include "services/analytics/analytics_channel.h"
#include "services/analytics/analytics_configs.h"
#include "services/analytics/statistics_provider.h"

/// Reports a sample of the players to the product-analytics service. The rest report nothing.
class Statistics2_DevToDev : public IStatisticsProvider {
public:
    using Config = DevToDevConfig;

    explicit Statistics2_DevToDev(Config config);

    void setUserData(const StatisticsUserData& data) override;
    void logLevelUp(int newLevel) override;
    void logRealMoneyPaymentCancel(const RealMoneyReport& payment) override;
    void logRealMoneyPaymentInitiated(const RealMoneyReport& payment) override;
    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logInnerMoneyPayment(const InnerMoneyReport& payment) override;
    void logFlowPoint(const std::string& category, const std::string& name) override;
    void logLevelWin(int level, const StatisticsParameters& parameters) override;
    void logLevelLose(int level, const StatisticsParameters& parameters) override;
    void logFirstSessionStep(int stepId, const std::string& stepName,
                             std::int64_t durationMs) override;
    void logEvent(const std::string& name, const StatisticsParameters& parameters) override;
    void logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                               const std::string& lastEventTitle) override;
    void logServiceEvent(const std::string& type) override;
    void logAhaMoment() override;
    void setCustomValue(const std::string& key, const StatisticsParameters::Value& value) override;

private:
    void
    logDevToDevEvent(DevToDevMessage message, const JSONObject& arguments,
                     const StatisticsParameters& parameters = StatisticsParameters::none()) const;
    void logDevToDevCustomEvent(const std::string& name,
                                const StatisticsParameters& parameters) const;
    /// The launch and the level, then the provider's own pairs, then the caller's.
    StatisticsParameters withContext(const StatisticsParameters& own,
                                     const StatisticsParameters& callers) const;
    void performInit();

    Config config_;
    int launch_ = -1;
    bool isDevToDevEnabled_;
    bool isInitMade_ = false;
};

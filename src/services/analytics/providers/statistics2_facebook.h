#pragma once

#include "services/analytics/event_table_provider.h"

/// Sends the reports as app events of the social network, once its SDK is ready.
class Statistics2_Facebook : public EventTableProvider {
public:
    /// The log-in provider, which starts the SDK, calls this when that has ended.
    static void onSdkReady();
    static bool canSendEvents();

    Statistics2_Facebook();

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
    void logAhaMoment() override;

private:
    void sendEvent(const std::string& name, const StatisticsParameters& parameters) override;
    void logFacebookEvent(const std::string& name, const StatisticsParameters& parameters = {},
                          std::optional<float> valueToSum = {}) const;
    /// With the launch and the level, unless the list has its own.
    JSONObject appendDefaultParameters(const StatisticsParameters& parameters) const;

    int currentLevel_ = -1;
};

/*
 * Declares a provider that overrides each operation of IStatisticsProvider and keeps no state of
 * its own. The defaults in the interface are empty, so an operation added there compiles without
 * an override here but leaves no trace in the log until it gets one.
 */
#pragma once

#include "services/analytics/statistics_provider.h"

/// Writes every report to the log, so that a developer can follow the traffic.
class Statistics2_Log : public IStatisticsProvider {
public:
    // The facade hands over the context without asking its silence flag, so this entry can appear
    // while the other reports are held back.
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
};

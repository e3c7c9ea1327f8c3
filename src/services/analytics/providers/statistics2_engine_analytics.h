/*
 * Declares a provider without state of its own that turns each overridden report into one call to
 * the engine's analytics. Payment reports need the player's data to be set in the Statistics2
 * facade first.
 */
#pragma once

#include "services/analytics/statistics_provider.h"

/// Reports levels and payments to the engine's own analytics.
class Statistics2_EngineAnalytics : public IStatisticsProvider {
public:
    void setUserData(const StatisticsUserData& data) override;
    void logLevelUp(int newLevel) override;
    void logRealMoneyPaymentCancel(const RealMoneyReport& payment) override;
    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logInnerMoneyPayment(const InnerMoneyReport& payment) override;
    void logFlowPoint(const std::string& category, const std::string& name) override;
    void logLevelWin(int level, const StatisticsParameters& parameters) override;
    void logLevelLose(int level, const StatisticsParameters& parameters) override;
};

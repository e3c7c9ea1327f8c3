#pragma once

#include "services/analytics/statistics_provider.h"

/// The one door to the analytics services: every report goes to each provider, in the order in
/// which they were added. Nothing is kept for a provider that is added later.
namespace Statistics2 {

using UserData = StatisticsUserData;

void addProvider(Ref<IStatisticsProvider> provider);
/// Starts the facade, once, and hands the providers a context that was stored before.
void init();

/// Stores the context and, once started, hands it to the providers.
void setPlayerContext(UserData data);
const std::optional<UserData>& userData();
/// The level of the stored context; 0 without one.
int getUserLevel();

/// Silences everything below.
bool doNotReport();
void setDoNotReport(bool silent);

void logEvent(const std::string& name,
              const StatisticsParameters& parameters = StatisticsParameters::none());
/// Only a level above the context's is reported.
void logLevelUp(int newLevel);
void logRealMoneyPayment(const RealMoneyReport& payment);
void logRealMoneyPaymentCancel(const RealMoneyReport& payment);
void logRealMoneyPaymentInitiated(const RealMoneyReport& payment);
void logInnerMoneyPayment(const InnerMoneyReport& payment);
void logFlowPoint(const std::string& category, const std::string& name);
void logLevelWin(int level, const StatisticsParameters& additionalArguments);
void logLevelLose(int level, const StatisticsParameters& additionalArguments);
void logFirstSessionStep(int stepId, const std::string& stepName, std::int64_t durationMs);
void logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                           const std::string& lastEventTitle);
void logServiceEvent(const std::string& type);
void logAhaMoment();
void setCustomValue(const std::string& key, const StatisticsParameters::Value& value);

} // namespace Statistics2

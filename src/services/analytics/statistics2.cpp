/*
 * Passes each report on to the registered providers in turn. One process-wide StatisticsFacade
 * holds the providers, the player context and two flags. Reports go through report, which checks
 * the silence flag, and then through fanOut, which makes the calls; the player context goes
 * straight to fanOut but waits for init. Providers should be added before init, since one added
 * later gets the context only at the next setPlayerContext.
 */
#include "services/analytics/statistics2.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"

namespace {

struct StatisticsFacade {
    std::vector<Ref<IStatisticsProvider>> providers;
    std::optional<StatisticsUserData> userData;
    // Holds back only the player context. Other reports reach the providers before init as well.
    bool isInited = false;
    bool doNotReport = false;
};

StatisticsFacade& facade() {
    return processWide<StatisticsFacade>();
}

/// Analytics never interrupt the game, and one service's failure never silences the next.
template <class Operation, class... Arguments>
void fanOut(Operation operation, const Arguments&... arguments) {
    // Iterates over a copy of the list, so a provider that calls addProvider during a report
    // cannot invalidate the loop. The copied references also keep the providers alive until it
    // ends.
    for (const auto providers = facade().providers; const auto& provider : providers) {
        // The guard sits inside the loop, around a single call. Around the whole loop, the first
        // exception would end the round for the remaining providers.
        Log::guard([&] { (*provider.*operation)(arguments...); });
    }
}

template <class Operation, class... Arguments>
void report(Operation operation, const Arguments&... arguments) {
    if (!facade().doNotReport) {
        fanOut(operation, arguments...);
    }
}

// Called from both init and setPlayerContext, so the two may come in either order: whichever comes
// second finds both conditions met and delivers.
void handOverContext() {
    if (facade().isInited && facade().userData) {
        fanOut(&IStatisticsProvider::setUserData, *facade().userData);
    }
}

} // namespace

namespace Statistics2 {

void addProvider(Ref<IStatisticsProvider> provider) {
    facade().providers.push_back(std::move(provider));
}

void init() {
    // The exchange returns the old flag, so only the first call finds false and hands over the
    // context.
    if (!std::exchange(facade().isInited, true)) {
        handOverContext();
    }
}

void setPlayerContext(UserData data) {
    facade().userData = std::move(data);
    handOverContext();
}

const std::optional<UserData>& userData() {
    return facade().userData;
}

int getUserLevel() {
    return userData() ? userData()->level : 0;
}

bool doNotReport() {
    return facade().doNotReport;
}

void setDoNotReport(bool silent) {
    facade().doNotReport = silent;
}

void logEvent(const std::string& name, const StatisticsParameters& parameters) {
    report(&IStatisticsProvider::logEvent, name, parameters);
}

void logLevelUp(int newLevel) {
    // While silenced, the stored level stays as it is too. With a stored level of 5, a call with 5
    // is dropped and a call with 7 goes on; without a context nothing is reported.
    if (doNotReport() || !userData() || userData()->level >= newLevel) {
        return;
    }
    // Stored before the report, so that a provider asking getUserLevel sees the new level and a
    // repeated call is dropped.
    facade().userData->level = newLevel;
    report(&IStatisticsProvider::logLevelUp, newLevel);
}

void logRealMoneyPayment(const RealMoneyReport& payment) {
    report(&IStatisticsProvider::logRealMoneyPayment, payment);
}

void logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    report(&IStatisticsProvider::logRealMoneyPaymentCancel, payment);
}

void logRealMoneyPaymentInitiated(const RealMoneyReport& payment) {
    report(&IStatisticsProvider::logRealMoneyPaymentInitiated, payment);
}

void logInnerMoneyPayment(const InnerMoneyReport& payment) {
    report(&IStatisticsProvider::logInnerMoneyPayment, payment);
}

void logFlowPoint(const std::string& category, const std::string& name) {
    report(&IStatisticsProvider::logFlowPoint, category, name);
}

void logLevelWin(int level, const StatisticsParameters& additionalArguments) {
    report(&IStatisticsProvider::logLevelWin, level, additionalArguments);
}

void logLevelLose(int level, const StatisticsParameters& additionalArguments) {
    report(&IStatisticsProvider::logLevelLose, level, additionalArguments);
}

void logFirstSessionStep(int stepId, const std::string& stepName, std::int64_t durationMs) {
    report(&IStatisticsProvider::logFirstSessionStep, stepId, stepName, durationMs);
}

void logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                           const std::string& lastEventTitle) {
    report(&IStatisticsProvider::logFirstSessionFinish, reason, lastEventId, lastEventTitle);
}

void logServiceEvent(const std::string& type) {
    report(&IStatisticsProvider::logServiceEvent, type);
}

void logAhaMoment() {
    report(&IStatisticsProvider::logAhaMoment);
}

void setCustomValue(const std::string& key, const StatisticsParameters::Value& value) {
    report(&IStatisticsProvider::setCustomValue, key, value);
}

} // namespace Statistics2

#include "services/analytics/providers/statistics2_firebase.h"

#include "platform/base/strings.h"
#include "services/analytics/analytics_channel.h"
#include "services/analytics/statistics2.h"

namespace {

std::string makeFirebaseId(const std::string& id) {
    return Strings::replaceAll(Strings::toLower(id), " ", "_");
}

void logFirebaseCustomEvent(const std::string& name, const StatisticsParameters& parameters) {
    FirebaseAnalyticsProvider.sendParcel("logEvent", JSONObject{{"event", makeFirebaseId(name)}},
                                         parameters);
}

} // namespace

Statistics2_Firebase::Statistics2_Firebase() {
    FirebaseAnalyticsProvider.sendParcel("init");
}

void Statistics2_Firebase::logWithContext(const std::string& name,
                                          const StatisticsParameters& parameters,
                                          const StatisticsParameters& more) const {
    const StatisticsParameters context{{"launch", launch_}, {"level", Statistics2::getUserLevel()}};
    logFirebaseCustomEvent(name, parameters.with(context).with(more));
}

void Statistics2_Firebase::setUserData(const StatisticsUserData& data) {
    launch_ = data.launch;
    if (!std::exchange(isPlayerIdSet_, true)) {
        FirebaseAnalyticsProvider.sendParcel("setUserId", JSONObject{{"userId", data.playerId}});
    }
}

void Statistics2_Firebase::logLevelUp(int newLevel) {
    logFirebaseCustomEvent("level_up", {{"level", newLevel}});
}

void Statistics2_Firebase::logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    logWithContext("Purchase Canceled", payment.additionalArguments, payment.describe());
}

void Statistics2_Firebase::logRealMoneyPaymentInitiated(const RealMoneyReport& payment) {
    logWithContext("purchase_initiated", payment.additionalArguments, payment.describe());
}

void Statistics2_Firebase::logRealMoneyPayment(const RealMoneyReport& payment) {
    payment.requirePrice();
    logWithContext("purchase_finished", payment.additionalArguments, payment.describe());
}

void Statistics2_Firebase::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    logWithContext("inner_purchase", payment.additionalArguments, payment.describe());
}

void Statistics2_Firebase::logFlowPoint(const std::string& category, const std::string& name) {
    logFirebaseCustomEvent("flow_point", {{"launch", launch_},
                                          {"category", category},
                                          {"name", name},
                                          {"id", category + " - " + name}});
}

void Statistics2_Firebase::logLevelWin(int level, const StatisticsParameters& parameters) {
    logWithContext("level_win", parameters, {{"level", level}});
}

void Statistics2_Firebase::logLevelLose(int level, const StatisticsParameters& parameters) {
    logWithContext("level_lose", parameters, {{"level", level}});
}

void Statistics2_Firebase::logFirstSessionStep(int stepId, const std::string& stepName,
                                               std::int64_t durationMs) {
    logFirebaseCustomEvent("first_session_step", {{"launch", launch_},
                                                  {"stepId", stepId},
                                                  {"stepName", stepName},
                                                  {"stepDuration", static_cast<int>(durationMs)}});
}

void Statistics2_Firebase::logEvent(const std::string& name,
                                    const StatisticsParameters& parameters) {
    logWithContext(name, parameters);
}

void Statistics2_Firebase::logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                                                 const std::string& lastEventTitle) {
    const bool isCompleted = reason == FirstSessionFinishReason::Completed;
    logFirebaseCustomEvent(isCompleted ? "first_session_completed" : "first_session_skipped",
                           {{"stepId", lastEventId}, {"stepName", lastEventTitle}});
}

void Statistics2_Firebase::logServiceEvent(const std::string& type) {
    logFirebaseCustomEvent("service_event", {{"launch", launch_}, {"type", type}});
}

void Statistics2_Firebase::logAhaMoment() {
    logFirebaseCustomEvent("aha_moment", {{"launch", launch_}});
}

void Statistics2_Firebase::setCustomValue(const std::string& key,
                                          const StatisticsParameters::Value& value) {
    FirebaseAnalyticsProvider.sendParcel(
        "setCustomValue", JSONObject{{"key", makeFirebaseId(key)}, {"value", value.toText()}});
}

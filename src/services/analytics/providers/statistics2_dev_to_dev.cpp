#include "services/analytics/providers/statistics2_dev_to_dev.h"

#include "core/storage/key_value.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/preferences.h"
#include "services/analytics/statistics2.h"

namespace {

constexpr const char* KEY_LAST_ID = "devtodevId";
constexpr const char* KEY_SEGMENT = "Statistics2.DevToDev.segment";
constexpr std::size_t MAX_TRANSACTION_LENGTH = 60;

constexpr int TUTORIAL_START = -1;
constexpr int TUTORIAL_FINISH = -2;
constexpr int TUTORIAL_SKIPPED = 0;

bool isAllowedBySampling(float sampling) {
    if (sampling >= 1) {
        return true;
    }
    int segment = KeyValue::readInt(KEY_SEGMENT);
    if (segment == 0) {
        segment = Random::shared().range(0, 100);
        KeyValue::writeInt(KEY_SEGMENT, segment);
    }
    const float threshold = sampling * 100;
    const bool isAllowed = threshold >= static_cast<float>(segment);
    Log::info("[DevToDev] Sampling. Allowed={} Segment={} Threshold={:g}",
              isAllowed ? "True" : "False", segment, threshold);
    return isAllowed;
}

} // namespace

Statistics2_DevToDev::Statistics2_DevToDev(Config config)
    : config_(std::move(config)), isDevToDevEnabled_(isAllowedBySampling(config_.sampling)) {}

void Statistics2_DevToDev::logDevToDevEvent(DevToDevMessage message, const JSONObject& arguments,
                                            const StatisticsParameters& parameters) const {
    if (isDevToDevEnabled_) {
        DevToDevProvider.sendMessage(message, arguments, parameters);
    }
}

void Statistics2_DevToDev::logDevToDevCustomEvent(const std::string& name,
                                                  const StatisticsParameters& parameters) const {
    logDevToDevEvent(DevToDevMessage::CustomEvent, {{"event", name}}, parameters);
}

StatisticsParameters Statistics2_DevToDev::withContext(const StatisticsParameters& own,
                                                       const StatisticsParameters& callers) const {
    const StatisticsParameters context{{"launch", launch_}, {"level", Statistics2::getUserLevel()}};
    return context.with(own).with(callers);
}

void Statistics2_DevToDev::performInit() {
    if (!std::exchange(isInitMade_, true)) {
        logDevToDevEvent(DevToDevMessage::Initialize,
                         {{"appId", config_.appId}, {"appSecret", config_.appSecret}});
    }
}

void Statistics2_DevToDev::setUserData(const StatisticsUserData& data) {
    if (!isDevToDevEnabled_) {
        return;
    }
    launch_ = data.launch;
    const std::string lastUserId = Preferences::getString(KEY_LAST_ID);
    JSONObject arguments{{"userId", data.playerId}};
    if (!lastUserId.empty() && lastUserId != data.playerId) {
        arguments.set("userId", lastUserId).set("newUserId", data.playerId);
        Log::info("[DevToDev] Replace UserID={} to {}", lastUserId, data.playerId);
    }
    logDevToDevEvent(DevToDevMessage::InitialUserData, arguments.set("level", data.level));
    Preferences::setString(KEY_LAST_ID, data.playerId);
    performInit();
}

void Statistics2_DevToDev::logLevelUp(int newLevel) {
    logDevToDevEvent(DevToDevMessage::LevelUp, {{"level", newLevel}});
}

void Statistics2_DevToDev::logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    logDevToDevCustomEvent("Purchase Canceled",
                           withContext(payment.describe(), payment.additionalArguments));
}

void Statistics2_DevToDev::logRealMoneyPaymentInitiated(const RealMoneyReport& payment) {
    logDevToDevCustomEvent("Purchase Initiated",
                           withContext(payment.describe(), payment.additionalArguments));
}

void Statistics2_DevToDev::logRealMoneyPayment(const RealMoneyReport& payment) {
    if (!isDevToDevEnabled_) {
        return;
    }
    const InAppPrice& price = payment.requirePrice();
    const std::string transaction = payment.requireStoreTransactionId();
    logDevToDevEvent(DevToDevMessage::RealPayment,
                     {{"transaction", transaction.substr(0, MAX_TRANSACTION_LENGTH)},
                      {"price", price.amount.toFloat()},
                      {"productId", payment.productId},
                      {"currency", price.currency},
                      {"event", "Purchase Finished"}},
                     withContext(payment.describe(), payment.additionalArguments));
}

void Statistics2_DevToDev::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    logDevToDevEvent(DevToDevMessage::InAppPurchase,
                     {{"id", payment.productId},
                      {"type", payment.category},
                      {"amount", payment.productQuantity},
                      {"price", payment.priceAmount},
                      {"currency", payment.priceCurrencyId},
                      {"event", "Inner Purchase"}},
                     withContext(payment.describe(), payment.additionalArguments));
}

void Statistics2_DevToDev::logFlowPoint(const std::string& category, const std::string& name) {
    logDevToDevCustomEvent("Flow Point", {{"launch", launch_},
                                          {"category", category},
                                          {"name", name},
                                          {"id", category + " - " + name}});
}

void Statistics2_DevToDev::logLevelWin(int level, const StatisticsParameters& parameters) {
    logDevToDevCustomEvent("Level Win", withContext({{"level", level}}, parameters));
}

void Statistics2_DevToDev::logLevelLose(int level, const StatisticsParameters& parameters) {
    logDevToDevCustomEvent("Level Lose", withContext({{"level", level}}, parameters));
}

void Statistics2_DevToDev::logFirstSessionStep(int stepId, const std::string& stepName,
                                               std::int64_t durationMs) {
    if (stepId == 1) {
        logDevToDevEvent(DevToDevMessage::Tutorial, {{"step", TUTORIAL_START}});
    }
    logDevToDevEvent(DevToDevMessage::Tutorial, {{"event", "First Session Step"}, {"step", stepId}},
                     {{"launch", launch_},
                      {"stepId", stepId},
                      {"stepName", stepName},
                      {"stepDuration", static_cast<int>(durationMs)}});
}

void Statistics2_DevToDev::logEvent(const std::string& name,
                                    const StatisticsParameters& parameters) {
    logDevToDevCustomEvent(name, withContext({}, parameters));
}

void Statistics2_DevToDev::logFirstSessionFinish(FirstSessionFinishReason reason, int,
                                                 const std::string&) {
    const bool isCompleted = reason == FirstSessionFinishReason::Completed;
    logDevToDevEvent(DevToDevMessage::Tutorial,
                     {{"step", isCompleted ? TUTORIAL_FINISH : TUTORIAL_SKIPPED}});
}

void Statistics2_DevToDev::logServiceEvent(const std::string& type) {
    logDevToDevCustomEvent("Service Event", {{"launch", launch_}, {"type", type}});
}

void Statistics2_DevToDev::logAhaMoment() {
    logDevToDevCustomEvent("Aha Moment", {{"launch", launch_}});
}

void Statistics2_DevToDev::setCustomValue(const std::string& key,
                                          const StatisticsParameters::Value& value) {
    logDevToDevEvent(DevToDevMessage::SetUserData, StatisticsParameters::Pair(key, value).toJSON());
}

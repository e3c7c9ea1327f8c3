/*
 * Passes reports to the DevToDev bridge for the players that sampling lets in. The constructor
 * decides once whether this player takes part, and logDevToDevEvent checks that decision before
 * each message. Reports without a message of their own arrive through sendEvent and leave as
 * custom events. Initialize is not sent by the constructor: it waits for setUserData, which sends
 * the player's id and level ahead of it.
 */
#include "services/analytics/providers/statistics2_dev_to_dev.h"

#include "core/storage/key_value.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/preferences.h"

namespace {

// Names a stored value, as KEY_SEGMENT does. Renaming either one loses what players have saved:
// the id last reported here, the sampling segment there.
constexpr const char* KEY_LAST_ID = "devtodevId";
constexpr const char* KEY_SEGMENT = "Statistics2.DevToDev.segment";
constexpr std::size_t MAX_TRANSACTION_LENGTH = 60;

// These markers travel in the same "step" field as the real step ids, so a real step must not be
// numbered 0, -1 or -2.
constexpr int TUTORIAL_START = -1;
constexpr int TUTORIAL_FINISH = -2;
constexpr int TUTORIAL_SKIPPED = 0;

/// The service's own messages take the rest.
constexpr StatisticsEventName DEV_TO_DEV_EVENTS[] = {
    {StatisticsReport::PaymentCancel, "Purchase Canceled"},
    {StatisticsReport::PaymentInitiated, "Purchase Initiated"},
    {StatisticsReport::FlowPoint, "Flow Point"},
    {StatisticsReport::LevelWin, "Level Win"},
    {StatisticsReport::LevelLose, "Level Lose"},
    {StatisticsReport::Event},
    {StatisticsReport::ServiceEvent, "Service Event"},
    {StatisticsReport::AhaMoment, "Aha Moment"},
};

bool isAllowedBySampling(float sampling) {
    // Full sampling neither reads nor stores a segment.
    if (sampling >= 1) {
        return true;
    }
    int segment = KeyValue::readInt(KEY_SEGMENT);
    // The drawn segment is stored, so a nonzero one is used again at later starts and the player
    // stays in the same group.
    if (segment == 0) {
        segment = Random::shared().range(0, 100);
        KeyValue::writeInt(KEY_SEGMENT, segment);
    }
    const float threshold = sampling * 100;
    // A sampling of 0.25 gives a threshold of 25, so segment 25 is let in and segment 26 is not.
    // Raising the sampling to 0.5 keeps segment 25 in and adds 26 to 50.
    const bool isAllowed = threshold >= static_cast<float>(segment);
    Log::info("[DevToDev] Sampling. Allowed={} Segment={} Threshold={:g}",
              isAllowed ? "True" : "False", segment, threshold);
    return isAllowed;
}

} // namespace

Statistics2_DevToDev::Statistics2_DevToDev(Config config)
    : EventTableProvider(DEV_TO_DEV_EVENTS, {.withContext = true}), config_(std::move(config)),
      isDevToDevEnabled_(isAllowedBySampling(config_.sampling)) {}

void Statistics2_DevToDev::logDevToDevEvent(DevToDevMessage message, const JSONObject& arguments,
                                            const StatisticsParameters& parameters) const {
    if (isDevToDevEnabled_) {
        DevToDevProvider.sendMessage(message, arguments, parameters);
    }
}

void Statistics2_DevToDev::sendEvent(const std::string& name,
                                     const StatisticsParameters& parameters) {
    logDevToDevCustomEvent(name, parameters);
}

void Statistics2_DevToDev::logDevToDevCustomEvent(const std::string& name,
                                                  const StatisticsParameters& parameters) const {
    logDevToDevEvent(DevToDevMessage::CustomEvent, {{"event", name}}, parameters);
}

void Statistics2_DevToDev::performInit() {
    if (!std::exchange(isInitMade_, true)) {
        logDevToDevEvent(DevToDevMessage::Initialize,
                         {{"appId", config_.appId}, {"appSecret", config_.appSecret}});
    }
}

void Statistics2_DevToDev::setUserData(const StatisticsUserData& data) {
    // Players outside the sample leave here, so their id is not stored and the base class does not
    // get their data.
    if (!isDevToDevEnabled_) {
        return;
    }
    EventTableProvider::setUserData(data);
    const std::string lastUserId = Preferences::getString(KEY_LAST_ID);
    JSONObject arguments{{"userId", data.playerId}};
    // If "A" was stored and the player is now "B", the message has userId "A" and newUserId "B".
    // On a first start nothing is stored, and the current id goes out alone as userId.
    if (!lastUserId.empty() && lastUserId != data.playerId) {
        arguments.set("userId", lastUserId).set("newUserId", data.playerId);
        Log::info("[DevToDev] Replace UserID={} to {}", lastUserId, data.playerId);
    }
    logDevToDevEvent(DevToDevMessage::InitialUserData, arguments.set("level", data.level));
    // Stored only after the comparison above. Writing it earlier would make the two ids equal and
    // hide the change.
    Preferences::setString(KEY_LAST_ID, data.playerId);
    // Has to follow InitialUserData. Later calls send the user data again, but isInitMade_ keeps
    // Initialize to one message per provider.
    performInit();
}

void Statistics2_DevToDev::logLevelUp(int newLevel) {
    logDevToDevEvent(DevToDevMessage::LevelUp, {{"level", newLevel}});
}

void Statistics2_DevToDev::logRealMoneyPayment(const RealMoneyReport& payment) {
    // Checked here as well as in logDevToDevEvent, so that the price and transaction id are not
    // required of a payment that will not be reported.
    if (!isDevToDevEnabled_) {
        return;
    }
    const InAppPrice& price = payment.requirePrice();
    const std::string transaction = payment.requireStoreTransactionId();
    // A transaction id longer than 60 characters is cut to its first 60, and a shorter one is left
    // whole.
    logDevToDevEvent(DevToDevMessage::RealPayment,
                     {{"transaction", transaction.substr(0, MAX_TRANSACTION_LENGTH)},
                      {"price", price.amount.toFloat()},
                      {"productId", payment.productId},
                      {"currency", price.currency},
                      {"event", "Purchase Finished"}},
                     pairsOf(payment.describe(), payment.additionalArguments));
}

void Statistics2_DevToDev::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    logDevToDevEvent(DevToDevMessage::InAppPurchase,
                     {{"id", payment.productId},
                      {"type", payment.category},
                      {"amount", payment.productQuantity},
                      {"price", payment.priceAmount},
                      {"currency", payment.priceCurrencyId},
                      {"event", "Inner Purchase"}},
                     pairsOf(payment.describe(), payment.additionalArguments));
}

void Statistics2_DevToDev::logFirstSessionStep(int stepId, const std::string& stepName,
                                               std::int64_t durationMs) {
    // Step 1 makes two messages, first the start marker -1 and then the step itself. Step 2 makes
    // just its own.
    if (stepId == 1) {
        logDevToDevEvent(DevToDevMessage::Tutorial, {{"step", TUTORIAL_START}});
    }
    logDevToDevEvent(DevToDevMessage::Tutorial, {{"event", "First Session Step"}, {"step", stepId}},
                     {{"launch", launch()},
                      {"stepId", stepId},
                      {"stepName", stepName},
                      {"stepDuration", static_cast<int>(durationMs)}});
}

void Statistics2_DevToDev::logFirstSessionFinish(FirstSessionFinishReason reason, int,
                                                 const std::string&) {
    // Only Completed ends the tutorial with -2. Any other reason is sent as 0.
    const bool isCompleted = reason == FirstSessionFinishReason::Completed;
    logDevToDevEvent(DevToDevMessage::Tutorial,
                     {{"step", isCompleted ? TUTORIAL_FINISH : TUTORIAL_SKIPPED}});
}

void Statistics2_DevToDev::setCustomValue(const std::string& key,
                                          const StatisticsParameters::Value& value) {
    // The pair itself becomes the message's arguments, with the key as the field name.
    logDevToDevEvent(DevToDevMessage::SetUserData, StatisticsParameters::Pair(key, value).toJSON());
}

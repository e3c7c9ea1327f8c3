/*
 * Turns each report into one log entry whose lines all start with the same tag. The three
 * real-money operations share logPayment, and parameter lists go through readAdditionalArguments,
 * which formats each value with getStringValue. Nothing is stored between calls, so an entry
 * depends only on the arguments of its own call.
 */
#include "services/analytics/providers/statistics2_log.h"

#include "platform/base/log.h"

namespace {

// Puts the stored type before the value, so that the text 3 and the number 3 can be told apart:
// "(string)3" against "(int)3". A flag is stored as an integer and shows as "(int)1" or "(int)0".
std::string getStringValue(const StatisticsParameters::Value& value) {
    const bool isText = value.type == StatisticsParameters::Type::String;
    return (isText ? "(string)" : "(int)") + value.toText();
}

// The pairs {"scene", "Map"} and {"visits", 3} become "scene=(string)Map   visits=(int)3   ",
// trailing spaces included. An empty list gives an empty text, while none() gives the marker, so
// the two stay distinct in the log.
std::string readAdditionalArguments(const StatisticsParameters& parameters) {
    if (parameters.isNone()) {
        return "NO-PARAMETERS";
    }
    std::string text;
    for (const auto& [key, value] : parameters.values()) {
        text += fmt::format("{}={}   ", key, getStringValue(value));
    }
    return text;
}

// The three callers differ only in the operation name they pass. A missing price is written as a
// marker; requirePrice would throw here and the entry would be lost.
void logPayment(std::string_view operation, const RealMoneyReport& payment) {
    Log::info("[Statistics2] {} {} {} category={}\n[Statistics2] {}", operation, payment.productId,
              payment.price ? payment.price->ToString() : "NO-PRICE", payment.category,
              readAdditionalArguments(payment.additionalArguments));
}

} // namespace

void Statistics2_Log::setUserData(const StatisticsUserData& data) {
    Log::info("[Statistics2] setUserData {} lev={} launch={}", data.playerId, data.level,
              data.launch);
}

void Statistics2_Log::logLevelUp(int newLevel) {
    Log::info("[Statistics2] logLevelUp {}", newLevel);
}

void Statistics2_Log::logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    logPayment("logRealMoneyPaymentCancel", payment);
}

void Statistics2_Log::logRealMoneyPaymentInitiated(const RealMoneyReport& payment) {
    logPayment("logRealMoneyPaymentInitiated", payment);
}

void Statistics2_Log::logRealMoneyPayment(const RealMoneyReport& payment) {
    logPayment("logRealMoneyPayment", payment);
}

void Statistics2_Log::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    Log::info("[Statistics2] logInnerMoneyPayment {} {} currency={} category={}\n[Statistics2] {}",
              payment.productId, payment.priceAmount, payment.priceCurrencyId, payment.category,
              readAdditionalArguments(payment.additionalArguments));
}

void Statistics2_Log::logFlowPoint(const std::string& category, const std::string& name) {
    Log::info("[Statistics2] logFlowPoint {} {}", category, name);
}

void Statistics2_Log::logLevelWin(int level, const StatisticsParameters& parameters) {
    Log::info("[Statistics2] logLevelWin {}\t{}", level, readAdditionalArguments(parameters));
}

void Statistics2_Log::logLevelLose(int level, const StatisticsParameters& parameters) {
    Log::info("[Statistics2] logLevelLose {}\t{}", level, readAdditionalArguments(parameters));
}

// One entry of two lines: the tag is repeated after the line break, so that a search for it finds
// both.
void Statistics2_Log::logFirstSessionStep(int stepId, const std::string& stepName,
                                          std::int64_t durationMs) {
    Log::info("[Statistics2] logFirstSessionStep \n"
              "[Statistics2] Step Id: {} \tStep Name: {} \tStep Duration: {}ms",
              stepId, stepName, durationMs);
}

void Statistics2_Log::logEvent(const std::string& name, const StatisticsParameters& parameters) {
    Log::info("[Statistics2] logEvent {}\t{}", name, readAdditionalArguments(parameters));
}

void Statistics2_Log::logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                                            const std::string& lastEventTitle) {
    Log::info("[Statistics2] logFirstSessionFinish {}\n[Statistics2] Step Id: {} \tStep Name: {}",
              enumName(reason), lastEventId, lastEventTitle);
}

void Statistics2_Log::logServiceEvent(const std::string& type) {
    Log::info("[Statistics2] logServiceEvent {}", type);
}

void Statistics2_Log::logAhaMoment() {
    Log::info("[Statistics2] logAhaMoment");
}

void Statistics2_Log::setCustomValue(const std::string& key,
                                     const StatisticsParameters::Value& value) {
    Log::info("[Statistics2] setCustomValue {}\t{}", key, getStringValue(value));
}

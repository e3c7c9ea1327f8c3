/*
 * Passes reports on to KochavaProvider as messages, all of them through send. Named events must
 * first pass the name list in the configuration before the base class takes them over, and
 * sendEvent wraps a finished name into a message. Real-money payments skip that list and build
 * their own message. The constructor already sends the start message, so creating the object has
 * an outside effect.
 */
#include "services/analytics/providers/statistics2_kochava.h"

#include "platform/base/lists.h"
#include "platform/base/log.h"

namespace {

constexpr StatisticsEventName KOCHAVA_EVENTS[] = {
    {StatisticsReport::InnerPayment, "Inner Purchase"},
    {StatisticsReport::LevelWin, "Level Win"},
    {StatisticsReport::Event},
    {StatisticsReport::AhaMoment, "Aha Moment"},
};

} // namespace

Statistics2_Kochava::Statistics2_Kochava(Config config)
    : EventTableProvider(KOCHAVA_EVENTS, {.callersOnlyWithEvents = true}),
      config_(std::move(config)) {
    // Reads config_ because the parameter was already moved from in the initializer list.
    send(KochavaMessage::Init,
         {{"appToken", config_.appToken}, {"isDebug", config_.isDebug ? 1 : 0}});
}

void Statistics2_Kochava::send(KochavaMessage message, const JSONObject& arguments,
                               const StatisticsParameters& parameters) const {
    KochavaProvider.sendMessage(message, arguments, parameters);
    if (config_.isDebug) {
        Log::info("Kochava: {} {}", enumName(message),
                  AnalyticsUtilities::describeArguments(arguments));
    }
}

void Statistics2_Kochava::sendEvent(const std::string& name,
                                    const StatisticsParameters& parameters) {
    send(KochavaMessage::Event, {{"event", name}}, parameters);
}

// Without a price nothing is sent and nothing fails. With a price but no store transaction,
// requireStoreTransactionId throws before the message goes out.
void Statistics2_Kochava::logRealMoneyPayment(const RealMoneyReport& payment) {
    if (!payment.price) {
        return;
    }
    send(KochavaMessage::RealPayment, {{"event", "Purchase"},
                                       {"transaction", payment.requireStoreTransactionId()},
                                       {"price", payment.price->amount.toFloat()},
                                       {"productId", payment.productId},
                                       {"currency", payment.price->currency}});
}

void Statistics2_Kochava::logEvent(const std::string& name,
                                   const StatisticsParameters& parameters) {
    // An empty list lets no event through.
    if (Lists::contains(config_.events, name)) {
        EventTableProvider::logEvent(name, parameters);
    }
}

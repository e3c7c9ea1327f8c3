/*
 * Sends the attribution service only what the configuration has a token for. Events and payments
 * are looked up by name in the configured list, the token takes the place of the name, and the
 * message goes on to AdjustSdkProvider. The constructor sends Init before it records itself as the
 * last instance, so direct events find a provider whose service has been told to start.
 */
#include "services/analytics/providers/statistics2_adjust.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "services/analytics/adjust_sdk_provider.h"

namespace {

// The configured event of this name supplies the token for revenue; without such an entry no
// payment is sent.
constexpr const char* EVENT_ID_REAL_PAYMENT = "adjust:real_payment";

// A weak reference does not keep the provider alive, so it can be empty again after one was made.
Weak<Statistics2_Adjust>& lastInstance() {
    return processWide<Weak<Statistics2_Adjust>>();
}

} // namespace

Statistics2_Adjust::Statistics2_Adjust(Config config) : config_(std::move(config)) {
    sendAdjustMessage(AdjustMessage::Init,
                      {{"appToken", config_.appToken}, {"isDebug", config_.isDebug ? 1 : 0}});
    lastInstance() = this;
}

void Statistics2_Adjust::logDirectEvent(const std::string& name,
                                        const StatisticsParameters& parameters,
                                        JSONObject payload) {
    // Without a living provider, or without an entry for the name, the event is dropped silently.
    const Statistics2_Adjust* provider = lastInstance().get();
    if (const EventConfig* event = provider ? provider->getEventConfig(name) : nullptr) {
        provider->sendAdjustMessage(AdjustMessage::Event, payload.set("token", event->token),
                                    parameters);
    }
}

const AdjustConfig::EventConfig* Statistics2_Adjust::getEventConfig(const std::string& name) const {
    // Of two entries for one name, the later holds.
    const EventConfig* found = nullptr;
    for (const EventConfig& event : config_.events) {
        found = event.eventName == name ? &event : found;
    }
    // Points into config_, which no method here changes, so it is good for as long as the provider
    // lives.
    return found;
}

void Statistics2_Adjust::sendAdjustMessage(AdjustMessage message, const JSONObject& arguments,
                                           const StatisticsParameters& parameters) const {
    AdjustSdkProvider::sendMessage(message, arguments, parameters);
    if (config_.isDebug) {
        Log::info("Adjust: {} {} params:{}", enumName(message),
                  AnalyticsUtilities::describeArguments(arguments), parameters.convertToString());
    }
}

void Statistics2_Adjust::logRealMoneyPayment(const RealMoneyReport& payment) {
    const EventConfig* event = getEventConfig(EVENT_ID_REAL_PAYMENT);
    // Returns before the store's transaction id is demanded, so a payment that would not be sent
    // anyway is not held to having one.
    if (!event || !payment.price) {
        return;
    }
    sendAdjustMessage(AdjustMessage::RealPayment,
                      {{"token", event->token},
                       {"transaction", payment.requireStoreTransactionId()},
                       {"price", payment.price->amount.toFloat()},
                       {"productId", payment.productId},
                       {"currency", payment.price->currency}});
}

void Statistics2_Adjust::logEvent(const std::string& name, const StatisticsParameters& parameters) {
    // With automatic delivery off the lookup is skipped, and the event ends like one that has no
    // token.
    const EventConfig* event = config_.automaticDelivery ? getEventConfig(name) : nullptr;
    if (event) {
        sendAdjustMessage(AdjustMessage::Event, {{"token", event->token}},
                          event->sendParameters ? parameters : StatisticsParameters::none());
    }
}

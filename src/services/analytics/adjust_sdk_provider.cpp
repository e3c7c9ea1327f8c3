/*
 * Translates the Adjust messages into calls of the attribution SDK and publishes the attribution
 * that it reports. The start also hands over the handler through which attribution comes back
 * later. That handler passes the result to the UI thread, where it becomes the value of one
 * process-wide subject.
 */
#include "services/analytics/adjust_sdk_provider.h"

#include "core/timer/ui_thread.h"
#include "core/util/process_wide.h"
#include "platform/stand_ins/analytics_sdks.h"
#include "services/analytics/analytics_channel.h"

namespace {

// A type of its own, because processWide is asked by type alone.
struct AttributionHolder {
    BehaviorSubjectRepeat<std::optional<AdjustAttribution>> current;
};

void onAttributionChanged(const JSONObject& json) {
    AdjustAttribution attribution;
    json.read("network", attribution.network)
        .read("campaign", attribution.campaign)
        .read("adgroup", attribution.adgroup)
        .read("creative", attribution.creative)
        .read("trackerName", attribution.trackerName)
        .read("trackerToken", attribution.trackerToken)
        .read("clickLabel", attribution.clickLabel);
    // The lambda holds its own copy, as the local is gone once this handler returns. Setting the
    // value there means that subscribers are told on the UI thread.
    UIThread::switchToUiThread(
        [attribution] { AdjustSdkProvider::currentAttribution().setValue(attribution); });
}

void start(const JSONObject& arguments) {
    // One flag drives both settings: 1 turns the sandbox and the verbose log on, 0 leaves both
    // off.
    const bool isDebug = arguments.getInt("isDebug") >= 1;
    AttributionSdk::start({.appToken = arguments.getString("appToken", ""),
                           .isSandbox = isDebug,
                           .isVerbose = isDebug,
                           .onAttributionChanged = &onAttributionChanged});
}

void trackRevenue(const JSONObject& arguments) {
    // Goes out twice, as a callback parameter and as the event's own transaction id.
    const std::string transaction = arguments.getString("transaction", "");
    AttributionSdk::trackEvent(
        {.token = arguments.getString("token", ""),
         .callbackParameters = {{"SKU", arguments["productId"]}, {"transactionId", transaction}},
         .revenue = arguments.get<double>("price"),
         .currency = arguments.getString("currency", ""),
         .transactionId = transaction});
}

} // namespace

BehaviorSubjectRepeat<std::optional<AdjustAttribution>>& AdjustSdkProvider::currentAttribution() {
    return processWide<AttributionHolder>().current;
}

void AdjustSdkProvider::sendMessage(AdjustMessage message, const JSONObject& arguments,
                                    const StatisticsParameters& parameters) {
    // The parameters matter for an Event only; the other two messages take all they need from the
    // arguments.
    switch (message) {
    case AdjustMessage::Init:
        return start(arguments);
    case AdjustMessage::Event:
        return AttributionSdk::trackEvent(
            {arguments.getString("token", ""), parameters.toStringDictionary()});
    case AdjustMessage::RealPayment:
        return trackRevenue(arguments);
    }
}

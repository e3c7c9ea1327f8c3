/*
 * Packs analytics messages into parcels for the Java class of a service, and renders arguments for
 * the log. A message's arguments and its statistics parameters travel in separate fields of the
 * parcel. The request for a push token goes the same way, but first registers a callback by which
 * the plug-in can answer.
 */
#include "services/analytics/analytics_channel.h"

#include "core/json/json_masking.h"
#include "platform/base/log.h"
#include "services/bridge/sdk_callbacks.h"

SdkParcel AnalyticsUtilities::createParcel(std::string methodName,
                                           std::optional<JSONObject> arguments,
                                           const StatisticsParameters& additionalParameters) {
    SdkParcel parcel{std::move(methodName), std::move(arguments)};
    if (!additionalParameters.isNone()) {
        parcel.data = JSONObject{{"list", additionalParameters.toJsonArray()}};
    }
    return parcel;
}

std::string AnalyticsUtilities::describeArguments(const JSONObject& arguments) {
    // The account's keys, and the player's own payments, as the analytics' journal keeps them.
    static constexpr std::string_view SECRET_KEYS[] = {
        "appToken", "apiKey", "token", "transaction", "transactionId", "transactionID", "receipt"};
    // Masks a clone, so that the caller's arguments keep their real values for sending.
    const JSONObject shown = arguments.clone();
    maskSecrets(JSONType(shown), SECRET_KEYS);
    return shown.ToString();
}

void AnalyticsChannel::sendParcel(std::string methodName, std::optional<JSONObject> arguments,
                                  const StatisticsParameters& parameters) const {
    SdkParcelAndroid::sendParcel(
        javaClassName_, "processParcel",
        AnalyticsUtilities::createParcel(std::move(methodName), std::move(arguments), parameters));
}

void DevToDevCommon::setPushTokenCallback(bool useNoDevToDevMode,
                                          DevToDevPushTokenCallback callback) {
    const int id = SdkCallbacks::registerCallback([callback](const SdkParcel& reply) {
        // A reply without arguments and one without a token both end as an empty string, which the
        // caller hears as nullopt.
        const std::string token = reply.arguments.value_or(JSONObject()).getString("token", "");
        // Logs only whether a token came, never the token itself.
        Log::info("Receive push token: {}", token.empty() ? "none" : "received");
        callback(token.empty() ? std::nullopt : std::optional(token));
    });
    // Sent after the registration, because the message has to carry the id.
    DevToDevProvider.sendMessage(DevToDevMessage::SetPushTokenCallback,
                                 {{"callback", id}, {"forcedMode", useNoDevToDevMode ? 1 : 0}});
}

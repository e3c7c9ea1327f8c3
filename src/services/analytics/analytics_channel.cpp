#include "services/analytics/analytics_channel.h"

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
    JSONObject shown = arguments.clone();
    for (const char* secret : {"appToken", "apiKey", "token"}) {
        if (shown.hasKey(secret)) {
            shown.set(secret, "***");
        }
    }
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
        const std::string token = reply.arguments.value_or(JSONObject()).getString("token", "");
        Log::info("Receive push token: {}", token.empty() ? "none" : "received");
        callback(token.empty() ? std::nullopt : std::optional(token));
    });
    DevToDevProvider.sendMessage(DevToDevMessage::SetPushTokenCallback,
                                 {{"callback", id}, {"forcedMode", useNoDevToDevMode ? 1 : 0}});
}

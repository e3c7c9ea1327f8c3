#pragma once

#include "platform/base/callback.h"
#include "platform/base/named_enum.h"
#include "services/analytics/statistics_parameters.h"
#include "services/bridge/sdk_parcel.h"

// The name of a message is the method of its parcel.
NAMED_ENUM(AppMetricaMessage, Init, Event, RealPayment);
NAMED_ENUM(AppsFlyerMessage, Init, Event, RealPayment, TutorialCompleted, LevelUp, InAppPurchase,
           CreateInviteLink, OpenCrossPromo);
NAMED_ENUM(KochavaMessage, Init, Event, RealPayment);
NAMED_ENUM(AdjustMessage, Init, Event, RealPayment);
NAMED_ENUM(DevToDevMessage, CustomEvent, SetPushTokenCallback, Initialize, LevelUp, RealPayment,
           InAppPurchase, Tutorial, SetUserData, InitialUserData);

namespace AnalyticsUtilities {

/// Its data is {"list": the parameters}, or absent when there are none.
SdkParcel createParcel(std::string methodName, std::optional<JSONObject> arguments,
                       const StatisticsParameters& additionalParameters);
/// A message's arguments as a log may show them: with the account's keys and tokens masked.
std::string describeArguments(const JSONObject& arguments);

} // namespace AnalyticsUtilities

/// The line to the plug-in of one analytics service. What cannot be delivered is logged and lost.
class AnalyticsChannel {
public:
    explicit constexpr AnalyticsChannel(const char* javaClassName)
        : javaClassName_(javaClassName) {}

    void sendParcel(std::string methodName, std::optional<JSONObject> arguments = {},
                    const StatisticsParameters& parameters = StatisticsParameters::none()) const;

private:
    const char* javaClassName_;
};

/// A channel whose plug-in understands just the messages of one enumeration.
template <NamedEnum Message>
class MessageChannel : AnalyticsChannel {
public:
    using AnalyticsChannel::AnalyticsChannel;

    void sendMessage(Message message, const JSONObject& arguments,
                     const StatisticsParameters& parameters = StatisticsParameters::none()) const {
        sendParcel(enumName(message), arguments, parameters);
    }
};

inline constexpr MessageChannel<AppMetricaMessage> AppMetricaProvider{
    "com/zorvana/analytics/appmetrica/UAppMetrica"};
inline constexpr MessageChannel<AppsFlyerMessage> AppsFlyerProvider{
    "com/zorvana/analytics/appsflyer/UAppsFlyer"};
inline constexpr MessageChannel<KochavaMessage> KochavaProvider{
    "com/zorvana/analytics/kochava/UKochava"};
inline constexpr MessageChannel<DevToDevMessage> DevToDevProvider{
    "com/zorvana/analytics/devtodev/UDevToDev"};
inline constexpr AnalyticsChannel FirebaseAnalyticsProvider{
    "com/zorvana/analytics/firebase/UFirebaseAnalytics"};

namespace DevToDevCommon {

/// Hears the token, or nothing when the service has none to give.
using DevToDevPushTokenCallback = Callback<void(std::optional<std::string> token)>;

/// Asks the plug-in for the push token, once.
void setPushTokenCallback(bool useNoDevToDevMode, DevToDevPushTokenCallback callback);

} // namespace DevToDevCommon

/*
 * Carries ad requests to the Java plug-in in two ways. Commands go out as parcels with nothing
 * returned here, while the availability questions are direct Java calls that yield a bool at once.
 * A show also sends three callback ids, and the plug-in's replies come back through the functions
 * registered under them. Videos and interstitials share one list of such ids, so a new show of
 * either kind takes back those of the show before.
 */
#include "services/ads/rewarded_ads_provider.h"

#include "platform/base/log.h"
#include "services/bridge/java_methods.h"
#include "services/bridge/sdk_callbacks.h"

namespace {

constexpr const char* JAVA_CLASS_NAME = "com/zorvana/ads/RewardedAds";
constexpr const char* JAVA_METHOD_NAME = "onGameParcel";

void sendParcel(std::string method, std::optional<JSONObject> arguments = {}) {
    SdkParcelAndroid::sendParcel(JAVA_CLASS_NAME, JAVA_METHOD_NAME,
                                 {std::move(method), std::move(arguments)});
}

bool askPlugin(const std::string& question) {
    // Starts from false, so a question that yields no answer counts as no ad being available.
    bool answer = false;
    Log::guard([&] {
        answer =
            UJavaMethodStorage::getMethod(JAVA_CLASS_NAME, question, UJavaMethodSignature::Bool)
                .callBool();
    });
    return answer;
}

/// Never throws, so that even a garbled result ends its show.
bool readSuccess(const SdkParcel& reply) {
    // A reply without arguments is a failed show; that test comes first because an empty optional
    // must not be dereferenced.
    return reply.arguments && (*reply.arguments)["success"] == JSONType(true);
}

} // namespace

void RewardedAdsAndroidProvider::init(const JSONObject& arguments, CallbackVoid callback) {
    sendParcel("init", arguments);
    callback();
}

void RewardedAdsAndroidProvider::enableDebug() {
    sendParcel("enableDebug");
}

void RewardedAdsAndroidProvider::loadRewarded() {
    sendParcel("loadRewarded");
}

bool RewardedAdsAndroidProvider::isVideoAvailable() {
    return askPlugin("isVideoAvailable");
}

void RewardedAdsAndroidProvider::showVideo(CallbackSuccess callback, CallbackVoid onVideoClick,
                                           CallbackVoid onVideoStart) {
    sendParcel("showVideo", createVideoCall(std::move(callback), std::move(onVideoClick),
                                            std::move(onVideoStart)));
}

void RewardedAdsAndroidProvider::loadInterstitial() {
    sendParcel("loadInterstitial");
}

bool RewardedAdsAndroidProvider::isInterstitialAvailable() {
    return askPlugin("isInterstitialAvailable");
}

void RewardedAdsAndroidProvider::showInterstitial(CallbackSuccess callback,
                                                  CallbackVoid onVideoClick,
                                                  CallbackVoid onVideoStart) {
    sendParcel("showInterstitial", createVideoCall(std::move(callback), std::move(onVideoClick),
                                                   std::move(onVideoStart)));
}

JSONObject RewardedAdsAndroidProvider::createVideoCall(CallbackSuccess callback,
                                                       CallbackVoid onVideoClick,
                                                       CallbackVoid onVideoStart) {
    // The list is empty at the first show. Later it holds the three ids of the previous one,
    // whether or not their replies have come.
    for (const int id : pendingCallbacks_) {
        SdkCallbacks::unregisterCallback(id);
    }
    const int resultId = SdkCallbacks::registerCallback(
        [callback](const SdkParcel& reply) { callback(readSuccess(reply)); });
    const int clickId =
        SdkCallbacks::registerCallback([onVideoClick](const SdkParcel&) { onVideoClick(); });
    const int startId =
        SdkCallbacks::registerCallback([onVideoStart](const SdkParcel&) { onVideoStart(); });
    // Kept until the next show, since nothing here takes an id back when its reply arrives.
    pendingCallbacks_ = {resultId, clickId, startId};
    // The plug-in gets numbers and not functions: ids 7, 8 and 9 travel as callback 7, videoClick
    // 8 and videoStart 9.
    return {{"callback", resultId}, {"videoClick", clickId}, {"videoStart", startId}};
}

/*
 * Builds the ad mediation's JSON configuration and looks up A/B test values through the Java
 * bridge; the two parts share no state.
 */
#include "services/ads/app_lovin.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "services/bridge/java_methods.h"

namespace {

struct AbTestDebugValues {
    OrderedMap<std::string, std::string> values;
};

} // namespace

// The SDK key is stored under "id", the same key that the string overload of
// `RewardedAds::setConfig` fills.
JSONObject AdsAppLovin::create(const std::string& sdkKey, const std::string& rewardedUnit,
                               const std::string& interstitialUnit,
                               const std::optional<std::string>& privacyPolicyUrl,
                               const std::optional<std::string>& termsOfServiceUrl) {
    return JSONObject{{"id", sdkKey}}
        .setIfAny("rewardedUnit", rewardedUnit)
        .setIfAny("interstitialUnit", interstitialUnit)
        .set("provider", "applovin")
        .set("privacyPolicy", privacyPolicyUrl)
        .set("termsOfService", termsOfServiceUrl);
}

std::optional<std::string> AppLovinMaxAbTests::getAbTestValue(const std::string& key) {
    // Assigned only once the Java call has returned, so a call that fails inside the guard leaves
    // it empty.
    std::optional<std::string> value;
    Log::guard([&] {
        value = UJavaMethodStorage::getMethod("com/zorvana/ads/AppLovinMaxAbTests", "getValue",
                                              UJavaMethodSignature::StringString)
                    .callString(key);
    });
    return value;
}

// The reference leads into one process-wide table, so an entry written by one caller is seen by
// the others.
OrderedMap<std::string, std::string>& AppLovinMaxAbTests::debugValues() {
    return processWide<AbTestDebugValues>().values;
}

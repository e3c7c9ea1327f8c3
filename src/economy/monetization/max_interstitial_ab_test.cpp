/*
 * Reads the mediation's test values as strings and turns them into a yes or no and a wait in
 * hours. The first call of showMaxInterstitials reports the group, parses both values and keeps
 * the result, so the mediation should have its values by then.
 */
#include "economy/monetization/max_interstitial_ab_test.h"

#include "core/storage/key_value.h"
#include "economy/monetization/remote_ab_test_runner.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "services/ads/app_lovin.h"

namespace {

constexpr const char* GROUP_B_WITH_INTERSTITIALS = "b_08042021";
constexpr const char* REPORTED_KEY = "max.ab-test.interstitials";

std::string askMediation(const std::string& key) {
    return AppLovinMaxAbTests::getAbTestValue(key).value_or("");
}

// The flag is set only after a non-empty group was reported, so an empty one is tried again in the
// next process.
void reportGroupOnce() {
    const std::string group = askMediation("ab_experiment_group");
    Log::info("[MaxInterstitialAbTest] group={}", group);
    if (!group.empty() && !KeyValue::readBool(REPORTED_KEY)) {
        RemoteAbTestRunner::reportAbTest("interstitials_test", group);
        KeyValue::writeBool(REPORTED_KEY, true);
    }
}

// A value that does not parse gives 0, which means no wait.
int getHoursTillStart() {
    const std::string value = askMediation("interstitials_start");
    Log::info("[MaxInterstitialAbTest] interstitials_start={}", value);
    return Strings::parseInt(value).value_or(0);
}

bool shouldShow() {
    const std::string value = askMediation("interstitial");
    Log::info("[MaxInterstitialAbTest] interstitial={}", value);
    return value == "1";
}

} // namespace

// Assigned here so that they are in place before the first question.
MaxInterstitialAbTest::MaxInterstitialAbTest() {
    AppLovinMaxAbTests::debugValues() = {{"interstitial", "1"},
                                         {"ab_experiment_group", GROUP_B_WITH_INTERSTITIALS},
                                         {"interstitials_start", "10"}};
}

MaxInterstitialAbTest::Parameters MaxInterstitialAbTest::showMaxInterstitials() {
    if (!result_) {
        reportGroupOnce();
        const int hours = getHoursTillStart();
        Log::info("[MaxInterstitialAbTest] parsedHours={}", hours);
        result_ = Parameters{shouldShow(), hours};
    }
    return *result_;
}

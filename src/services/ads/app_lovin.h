#pragma once

#include "core/json/json.h"
#include "platform/base/ordered.h"

#include <optional>
#include <string>

/// The configuration of the ad mediation, as `RewardedAds::setConfig` takes it.
namespace AdsAppLovin {

JSONObject create(const std::string& sdkKey, const std::string& rewardedUnit,
                  const std::string& interstitialUnit,
                  const std::optional<std::string>& privacyPolicyUrl,
                  const std::optional<std::string>& termsOfServiceUrl);

} // namespace AdsAppLovin

/// The A/B test values that the ad mediation hands out.
namespace AppLovinMaxAbTests {

/// Nothing when the plug-in has no such value, or fails.
std::optional<std::string> getAbTestValue(const std::string& key);
/// A table of sample values for developers; no lookup reads it.
OrderedMap<std::string, std::string>& debugValues();

} // namespace AppLovinMaxAbTests

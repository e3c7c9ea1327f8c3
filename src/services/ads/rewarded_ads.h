#pragma once

#include "platform/base/callback.h"
#include "platform/base/task.h"

#include <string_view>

class ILoadingTaskV2;
class IRewardedAdsProvider;
class JSONObject;

enum class AdType { RewardedVideo = 1, Interstitial = 2 };

/// The one door through which the game shows ads: one at a time, with the audio paused.
namespace RewardedAds {

/// Longer than any ad: a show that has had no answer by then has failed.
inline constexpr float MAX_SHOW_SECONDS = 180;

/// Stores the ad network's configuration and runs `performInit`.
void setConfig(const JSONObject& config);
void setConfig(std::string_view networkId);
/// Starts the network, once, and only while one of the switches is on.
void performInit();
/// `performInit`, then waits until the network is ready.
Task<void> initAndWait();
/// False: the network asks for no consent of its own, so the game must.
bool hasConsentFlow();
/// Opens the network's debugging screen.
void enableDebug();
/// Takes the place of the platform's own provider.
void setProvider(Ref<IRewardedAdsProvider> provider);

/// "RewardedAds.performInit".
Ref<ILoadingTaskV2> getInitLoadingTaskV2();
/// "RewardedAds.init", which runs `initAndWait`.
Ref<ILoadingTaskV2> getInitAndWaitLoadingTask();
Ref<ILoadingTaskV2> getRewardedLoadingTaskV2();
Ref<ILoadingTaskV2> getInterstitialLoadingTaskV2();

// While a type's switch is off, as at the start, it is neither loaded nor shown.
bool isRewardedVideoEnabled();
void setRewardedVideoEnabled(bool enabled);
bool isInterstitialEnabled();
void setInterstitialEnabled(bool enabled);
bool isAdEnabled(AdType type);

/// A yes is trusted for five seconds.
bool isAdAvailable(AdType type);
bool canShow(AdType type = AdType::RewardedVideo);
bool canShowRewarded();
bool canShowInterstitial();
bool canLoadRewarded();
bool canLoadInterstitial();

void loadRewarded();
void loadInterstitial();
/// Asks for a load, and waits until an ad is there or the seconds are up.
Task<void> waitUntilFillRateAsync(AdType type, float maxWaitTime);
/// The same in the background.
void waitUntilFillRate(AdType type, float maxWaitTime, Callback<void()> callback);

/// The callback is called exactly once: with false at once when there is nothing to show, and
/// otherwise with whether the ad was watched to its end. An ad that the network has not begun
/// within `maxStartSeconds`, or not ended within `MAX_SHOW_SECONDS`, has failed.
void showVideo(Callback<void(bool)> callback, Callback<void()> onVideoClick = {},
               float maxStartSeconds = MAX_SHOW_SECONDS);
void showInterstitial(Callback<void(bool)> callback, Callback<void()> onVideoClick = {},
                      float maxStartSeconds = MAX_SHOW_SECONDS);
Task<bool> showInterstitialAsync(Callback<void()> onVideoClick = {});

} // namespace RewardedAds

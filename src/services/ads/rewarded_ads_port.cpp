/*
 * Presents the functions of `RewardedAds` as port objects bound to one ad type each. The calls are
 * forwarded, so switches, availability and the pending show stay in the process-wide state there.
 */
#include "services/ads/rewarded_ads_port.h"

#include "core/util/process_wide.h"

namespace {

struct SharedPorts {
    Ref<RewardedAdsPort> rewarded = makeRef<RewardedAdsPort>(AdType::RewardedVideo);
    Ref<RewardedAdsPort> interstitial = makeRef<RewardedAdsPort>(AdType::Interstitial);
};

} // namespace

// The ports belong to the process-wide `SharedPorts`; callers borrow the reference.
IVideoAdsPort& RewardedAdsPort::of(AdType type) {
    const SharedPorts& ports = processWide<SharedPorts>();
    return type == AdType::RewardedVideo ? *ports.rewarded : *ports.interstitial;
}

// Flips the switch only; the network still needs `RewardedAds::performInit` afterwards if it has
// not been started.
void RewardedAdsPort::setEnabled(bool isEnabled) {
    isRewarded() ? RewardedAds::setRewardedVideoEnabled(isEnabled)
                 : RewardedAds::setInterstitialEnabled(isEnabled);
}

void RewardedAdsPort::load() {
    isRewarded() ? RewardedAds::loadRewarded() : RewardedAds::loadInterstitial();
}

Task<void> RewardedAdsPort::waitUntilFillRateAsync(float maxWaitTime) {
    return RewardedAds::waitUntilFillRateAsync(type_, maxWaitTime);
}

void RewardedAdsPort::show(CallbackSuccess onResult, CallbackVoid onClick, float maxStartSeconds) {
    isRewarded() ? RewardedAds::showVideo(onResult, onClick, maxStartSeconds)
                 : RewardedAds::showInterstitial(onResult, onClick, maxStartSeconds);
}

// The task requests a load and does not wait for an ad; `waitUntilFillRateAsync` does.
Ref<ILoadingTaskV2> RewardedAdsPort::getLoadLoadingTask() {
    return isRewarded() ? RewardedAds::getRewardedLoadingTaskV2()
                        : RewardedAds::getInterstitialLoadingTaskV2();
}

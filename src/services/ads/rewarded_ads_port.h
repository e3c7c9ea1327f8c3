#pragma once

#include "framework/ads/video_ads_port.h"
#include "services/ads/rewarded_ads.h"

/// One ad type of `RewardedAds`, in the shape that the framework's video flows ask for.
class RewardedAdsPort final : public Object, public IVideoAdsPort {
public:
    explicit RewardedAdsPort(AdType type) : type_(type) {}

    /// The shared port of that type.
    static IVideoAdsPort& of(AdType type);

    bool isEnabled() const override { return RewardedAds::isAdEnabled(type_); }
    void setEnabled(bool isEnabled) override;
    bool canShow() const override { return RewardedAds::canShow(type_); }
    void load() override;
    Task<void> waitUntilFillRateAsync(float maxWaitTime) override;
    void show(CallbackSuccess onResult, CallbackVoid onClick, float maxStartSeconds) override;
    Ref<ILoadingTaskV2> getInitLoadingTask() override {
        return RewardedAds::getInitLoadingTaskV2();
    }
    Ref<ILoadingTaskV2> getLoadLoadingTask() override;

private:
    bool isRewarded() const { return type_ == AdType::RewardedVideo; }

    AdType type_;
};

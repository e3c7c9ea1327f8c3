#pragma once

#include "core/callbacks/callbacks.h"
#include "core/json/json.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"

#include <vector>

/// The ad network, as the ads facade talks to it.
class IRewardedAdsProvider : public Object {
public:
    virtual void init(const JSONObject& arguments, CallbackVoid callback) = 0;
    virtual void enableDebug() = 0;

    virtual void loadRewarded() = 0;
    virtual bool isVideoAvailable() = 0;
    /// `onVideoStart` hears that the ad is on the screen.
    virtual void showVideo(CallbackSuccess callback, CallbackVoid onVideoClick,
                           CallbackVoid onVideoStart) = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialAvailable() = 0;
    virtual void showInterstitial(CallbackSuccess callback, CallbackVoid onVideoClick,
                                  CallbackVoid onVideoStart) = 0;
};

/// Turns every request into a parcel for the ads plug-in.
class RewardedAdsAndroidProvider : public IRewardedAdsProvider {
public:
    /// Calls back at once: the game never waits for the network's own start.
    void init(const JSONObject& arguments, CallbackVoid callback) override;
    void enableDebug() override;

    void loadRewarded() override;
    bool isVideoAvailable() override;
    void showVideo(CallbackSuccess callback, CallbackVoid onVideoClick,
                   CallbackVoid onVideoStart) override;

    void loadInterstitial() override;
    bool isInterstitialAvailable() override;
    void showInterstitial(CallbackSuccess callback, CallbackVoid onVideoClick,
                          CallbackVoid onVideoStart) override;

private:
    JSONObject createVideoCall(CallbackSuccess callback, CallbackVoid onVideoClick,
                               CallbackVoid onVideoStart);

    /// The bridge's ids of the last show, which the next one takes back.
    std::vector<int> pendingCallbacks_;
};

/// A network that never has an ad.
class RewardedAdsEmptyProvider : public IRewardedAdsProvider {
public:
    void init(const JSONObject&, CallbackVoid callback) override { callback(); }
    void enableDebug() override {}

    void loadRewarded() override {}
    bool isVideoAvailable() override { return false; }
    void showVideo(CallbackSuccess callback, CallbackVoid, CallbackVoid) override {
        callback(false);
    }

    void loadInterstitial() override {}
    bool isInterstitialAvailable() override { return false; }
    void showInterstitial(CallbackSuccess callback, CallbackVoid, CallbackVoid) override {
        callback(false);
    }
};

/*
 * Runs rewarded videos and interstitials through one provider, with all state in a single
 * process-wide `AdsFacade`. A type can be loaded or shown only after its switch is on and
 * `performInit` has run. A show passes `canShow`, occupies `pendingShow` and pauses the audio;
 * then the provider's answer and the timer in `giveUpInTime` race to `finish`, which releases all
 * of it and calls back. Both types share `pendingShow`, so an interstitial also blocks a rewarded
 * video.
 */
#include "services/ads/rewarded_ads.h"

#include "core/loading/loading_task_v2.h"
#include "core/util/process_wide.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "services/ads/rewarded_ads_provider.h"
#include "services/bridge/anr_check.h"

namespace RewardedAds {
namespace {

// In seconds of `MainLoop::time()`: a yes obtained at 100 holds up to and including 105, and after
// that the provider is asked again.
constexpr double MAX_SUCCESS_AVAILABILITY = 5;
constexpr int FILL_POLL_MS = 1000;

struct AdSlot {
    bool isEnabled = false;
    /// The frame time at which the provider last had an ad of this type.
    std::optional<double> lastSuccessAvailability;
};

/// One showing of an ad, from the request to its result.
struct AdShow : Object {
    AdType type = AdType::RewardedVideo;
    CallbackSuccess callback;
    CallbackVoid onClick;
    // Set by the start callback or by a tap; `giveUpInTime` reads it to tell a show that never
    // began from one that is still running.
    bool hasStarted = false;
};

struct AdsFacade {
    Ref<IRewardedAdsProvider> provider = makeRef<RewardedAdsAndroidProvider>();
    JSONObject networkId;
    AdSlot rewarded;
    AdSlot interstitial;
    // Null while no show is running. `finish` compares it by identity, so it also tells which show
    // an answer belongs to.
    Ref<AdShow> pendingShow;
    // Set when init is requested, whereas `networkInitMade` waits for the provider's callback.
    // Loading and showing need only the first.
    bool isInitMade = false;
    bool networkInitMade = false;
};

AdsFacade& ads() {
    return processWide<AdsFacade>();
}

AdSlot& slotOf(AdType type) {
    return type == AdType::Interstitial ? ads().interstitial : ads().rewarded;
}

// Gives "RewVid.st" when a rewarded video is requested and "Inters.fn" when an interstitial has
// finished.
void setMarker(AdType type, std::string_view stage) {
    AnrCheck::setMessage(
        fmt::format("{}{}", type == AdType::Interstitial ? "Inters" : "RewVid", stage));
}

bool canLoad(AdType type) {
    return ads().isInitMade && isAdEnabled(type) && !isAdAvailable(type);
}

/// Only the first answer to a show counts.
void finish(const Ref<AdShow>& show, bool success) {
    // A late answer, from the provider or the timer, may arrive when another show is already
    // pending; the comparison keeps it from ending that one.
    if (ads().pendingShow != show) {
        return;
    }
    // The slot is freed and the audio resumed before the callback runs, so the callback may itself
    // start the next show without having its pause undone here.
    ads().pendingShow = nullptr;
    Audio::setPaused(false);
    setMarker(show->type, ".fn");
    std::exchange(show->callback, {})(success);
}

/// Without this, a lost answer would leave the game mute, covered and refusing ads for good.
Task<void> giveUpInTime(Ref<AdShow> show, float maxStartSeconds) {
    // The two waits add up to `MAX_SHOW_SECONDS`: with a limit of 10, the start is checked after
    // 10 seconds and the end 170 later. A limit of 300 is cut to 180, which leaves 0 for the
    // second wait.
    const float startSeconds = std::min(maxStartSeconds, MAX_SHOW_SECONDS);
    co_await delaySeconds(startSeconds);
    if (ads().pendingShow == show && !show->hasStarted) {
        Log::warning("[RewardedAds] The ad network never began a show");
        co_return finish(show, false);
    }
    co_await delaySeconds(MAX_SHOW_SECONDS - startSeconds);
    if (ads().pendingShow == show) {
        Log::warning("[RewardedAds] The ad network never answered a show");
        finish(show, false);
    }
}

void showAd(AdType type, CallbackSuccess callback, CallbackVoid onClick, float maxStartSeconds) {
    // A refusal answers synchronously, before the audio, the marker or a running show is touched.
    if (!canShow(type)) {
        return callback(false);
    }
    const Ref<AdShow> show = makeRef<AdShow>();
    show->type = type;
    show->callback = std::move(callback);
    show->onClick = std::move(onClick);
    // Must be set before the provider is called, because `finish` drops the answer to a show that
    // is not pending.
    ads().pendingShow = show;
    Audio::setPaused(true);
    setMarker(type, ".st");
    // This show uses up the ad, so the remembered yes must not vouch for another; the next check
    // asks the provider.
    slotOf(type).lastSuccessAvailability.reset();
    giveUpInTime(show, maxStartSeconds);

    const auto onResult = [show](bool success) { finish(show, success); };
    // A tap on the ad also shows that it is on the screen.
    const auto onVideoStart = [show] { show->hasStarted = true; };
    const auto onVideoClick = [show] {
        show->hasStarted = true;
        // The exchange leaves an empty callback behind, so the caller's handler is passed on for
        // the first tap only.
        std::exchange(show->onClick, {})();
    };
    if (type == AdType::Interstitial) {
        ads().provider->showInterstitial(onResult, onVideoClick, onVideoStart);
    } else {
        ads().provider->showVideo(onResult, onVideoClick, onVideoStart);
    }
}

Task<void> waitUntilFillRateCallback(AdType type, float maxWaitTime, CallbackVoid callback) {
    co_await waitUntilFillRateAsync(type, maxWaitTime);
    callback();
}

} // namespace

// The network gets its configuration only when `performInit` first goes through. One set while
// both switches are off is kept for a later `performInit`; one set after init is stored but not
// handed to the provider.
void setConfig(const JSONObject& config) {
    ads().networkId = config;
    performInit();
}

void setConfig(std::string_view networkId) {
    setConfig(JSONObject{{"id", networkId}});
}

void performInit() {
    if (ads().isInitMade || (!isRewardedVideoEnabled() && !isInterstitialEnabled())) {
        return;
    }
    // Set before the provider is called, so that a repeated call, even from within `init`, does
    // not start the network twice.
    ads().isInitMade = true;
    ads().provider->init(ads().networkId, [] { ads().networkInitMade = true; });
}

// The condition turns true only through the callback passed in `performInit`, so a switch has to
// be on for this call to start anything.
Task<void> initAndWait() {
    performInit();
    return waitUntil([] { return ads().networkInitMade; });
}

bool hasConsentFlow() {
    return false;
}

void enableDebug() {
    ads().provider->enableDebug();
}

// Does not repeat the init: a provider set after `performInit` has gone through is not initialised
// here, so set it first.
void setProvider(Ref<IRewardedAdsProvider> provider) {
    ads().provider = std::move(provider);
}

// This task only requests the init; the one from `getInitAndWaitLoadingTask` also waits for the
// network's callback.
Ref<ILoadingTaskV2> getInitLoadingTaskV2() {
    return LoadingTaskV2::create("RewardedAds.performInit", &performInit);
}

Ref<ILoadingTaskV2> getInitAndWaitLoadingTask() {
    return LoadingTaskV2::create("RewardedAds.init", &initAndWait);
}

Ref<ILoadingTaskV2> getRewardedLoadingTaskV2() {
    return LoadingTaskV2::create("RewardedAds.loadRewarded", &loadRewarded);
}

Ref<ILoadingTaskV2> getInterstitialLoadingTaskV2() {
    return LoadingTaskV2::create("RewardedAds.loadInterstitial", &loadInterstitial);
}

bool isRewardedVideoEnabled() {
    return ads().rewarded.isEnabled;
}

void setRewardedVideoEnabled(bool enabled) {
    ads().rewarded.isEnabled = enabled;
}

bool isInterstitialEnabled() {
    return ads().interstitial.isEnabled;
}

void setInterstitialEnabled(bool enabled) {
    ads().interstitial.isEnabled = enabled;
}

bool isAdEnabled(AdType type) {
    return slotOf(type).isEnabled;
}

// Only a yes is remembered, through the reference into the slot; after a no, the next call asks
// the provider again. Before init the provider is not asked at all.
bool isAdAvailable(AdType type) {
    std::optional<double>& last = slotOf(type).lastSuccessAvailability;
    if (last && MainLoop::time() - *last <= MAX_SUCCESS_AVAILABILITY) {
        return true;
    }
    if (!ads().isInitMade) {
        return false;
    }
    const bool isAvailable = type == AdType::Interstitial
                                 ? ads().provider->isInterstitialAvailable()
                                 : ads().provider->isVideoAvailable();
    if (isAvailable) {
        last = MainLoop::time();
    }
    return isAvailable;
}

// Availability comes last, so the provider is not queried while a type is off or a show is
// pending.
bool canShow(AdType type) {
    return ads().isInitMade && isAdEnabled(type) && !ads().pendingShow && isAdAvailable(type);
}

bool canShowRewarded() {
    return canShow(AdType::RewardedVideo);
}

bool canShowInterstitial() {
    return canShow(AdType::Interstitial);
}

bool canLoadRewarded() {
    return canLoad(AdType::RewardedVideo);
}

bool canLoadInterstitial() {
    return canLoad(AdType::Interstitial);
}

void loadRewarded() {
    if (canLoadRewarded()) {
        ads().provider->loadRewarded();
    }
}

void loadInterstitial() {
    if (canLoadInterstitial()) {
        ads().provider->loadInterstitial();
    }
}

// An ad that is already there ends the wait without a delay. Otherwise at least one poll passes,
// even with a wait of 0, and the end falls on a poll: 2.5 seconds are noticed at about the third
// second.
Task<void> waitUntilFillRateAsync(AdType type, float maxWaitTime) {
    type == AdType::Interstitial ? loadInterstitial() : loadRewarded();
    if (isAdAvailable(type)) {
        co_return;
    }
    const double deadline = MainLoop::time() + maxWaitTime;
    do {
        co_await delayMs(FILL_POLL_MS);
    } while (!isAdAvailable(type) && !MainLoop::hasReached(deadline));
}

void waitUntilFillRate(AdType type, float maxWaitTime, CallbackVoid callback) {
    waitUntilFillRateCallback(type, maxWaitTime, std::move(callback));
}

void showVideo(CallbackSuccess callback, CallbackVoid onVideoClick, float maxStartSeconds) {
    showAd(AdType::RewardedVideo, std::move(callback), std::move(onVideoClick), maxStartSeconds);
}

void showInterstitial(CallbackSuccess callback, CallbackVoid onVideoClick, float maxStartSeconds) {
    showAd(AdType::Interstitial, std::move(callback), std::move(onVideoClick), maxStartSeconds);
}

// The task yields the value given to the show's callback, so it is false when `canShow` refuses.
Task<bool> showInterstitialAsync(CallbackVoid onVideoClick) {
    return whenCalled<bool>([&](auto done) { showInterstitial(done, std::move(onVideoClick)); });
}

} // namespace RewardedAds

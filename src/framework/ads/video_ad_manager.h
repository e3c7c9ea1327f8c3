#pragma once

#include "framework/ads/video_ad_config.h"
#include "framework/ads/video_ads_port.h"
#include "framework/bootstrap/tessel_game_api.h"
#include "framework/subjects/subject.h"

/// What the rewarded and the interstitial manager share: whether a video is there for this player,
/// and the count of those watched.
class VideoAdManager : public Object {
public:
    const IBehaviorSubjectReadonly<bool>& videoAvailability() const { return isVideoAvailable_; }
    /// Turns true with the first impression of the process.
    const IBehaviorSubjectReadonly<bool>& wasShownInSession() const { return wasShownInSession_; }
    int getWatchedVideosQuantity() const;
    void saveImpression();

    /// Asks the ad network again. Does nothing before `init`.
    void checkVideoAvailability();

    /// Null before `init`.
    const Ref<ITesselGameApi>& api() const { return api_; }

protected:
    static constexpr int POLL_WHEN_EMPTY_MS = 1000;
    static constexpr int POLL_WHEN_FILLED_MS = 10'000;

    explicit VideoAdManager(const char* keyWatched) : keyWatched_(keyWatched) {}

    /// Follows the ad network until the game's context ends.
    void start(Ref<ITesselGameApi> api);
    /// Sees whether the player may now be shown videos, which then stays so.
    void updateVideoStatus();
    bool isVideoEnabled() const { return isVideoEnabled_; }
    /// The list that asks for a video; it has only the status task while there is no port.
    Ref<ILoadingTaskV2> preloadTask(std::string listId, std::string statusTaskId,
                                    IVideoAdsPort* port, bool manualInit);

    virtual IVideoAdsPort& port() const = 0;
    virtual bool canShowVideoForPlayer() const = 0;
    /// Switches the port on or off as the preload policy says.
    virtual void applyPreloadPolicy() = 0;
    /// Runs after each wait of the polling loop.
    virtual Task<void> afterPoll() { return completedTask(); }

private:
    Task<void> poll(CancellationToken token);

    const char* keyWatched_;
    Ref<ITesselGameApi> api_;
    BehaviorSubject<bool> isVideoAvailable_{false};
    BehaviorSubject<bool> wasShownInSession_{false};
    bool isVideoEnabled_ = false;
};

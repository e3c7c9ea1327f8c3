/*
 * Limits rewarded videos per id by a daily count and a wait between two of them. Limits are taken
 * from the policy at init, while counts live in the player's record and change through pending
 * actions. Callers should run updateTimer before canWatchVideo, which does not start a new day
 * itself, and updateRewardedVideoStatus after a video.
 */
#include "economy/monetization/progressive_video_manager.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/monetization/player_progressive_video.h"
#include "framework/ads/rewarded_video_manager.h"

namespace {

// Carries the whole record and not an increment, so a newer action can take the place of an older
// one without losing a count.
class SaveProgressiveVideoAction : public MergePendingAction {
public:
    explicit SaveProgressiveVideoAction(ProgressiveVideoData data) : data_(std::move(data)) {}

    std::string_view actionId() const override { return "merge.progressiveVideo.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"progressiveData", data_}}; }
    void updatePlayer(MergePlayer& player) override {
        player.progressiveVideo->updateOrCreateVideoData(data_);
    }
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override {
        // The cast requires the older action to be of this same type. Comparing ids keeps a
        // waiting save for another mixer.
        return static_cast<const SaveProgressiveVideoAction&>(old).data_.videoId == data_.videoId;
    }

private:
    ProgressiveVideoData data_;
};

std::optional<ProgressiveVideoData> stored(const std::string& id) {
    return LocalApi::Instance().currentPlayer()->progressiveVideo->tryGetVideoDataById(id);
}

// The fields left out fall back to a count of 0 and no set time for the next video.
void resetVideoData(const std::string& id) {
    ApiPendingActions::Instance().addAction(makeRef<SaveProgressiveVideoAction>(
        ProgressiveVideoData{.videoId = id, .savedDate = BackendTime::BackendNow()}));
}

} // namespace

void ProgressiveVideoManager::init() {
    // Read once, so a segment that changes later does not alter these limits until init runs
    // again.
    const MonetizationPolicy policy = MonetizationManager::Instance().policy();
    for (const char* id : {MonetizationPolicy::CHRISTMAS_MIXER, MonetizationPolicy::ZOVOROZEV_MIXER,
                           MIXER_REROLL_VIDEO}) {
        const MixerMonetizationPolicy mixer = policy.getMixerMonetizationPolicy(id);
        progressiveParams_.set(id, {mixer.mixerRerollVideoInterval, mixer.mixerRerollVideoPerDay});
        // Existing counts survive a restart; only a missing record is created.
        if (!stored(id)) {
            resetVideoData(id);
        }
    }
}

void ProgressiveVideoManager::updateTimer(const std::string& id) {
    const auto data = stored(id);
    if (data && !BackendTime::isSameDeviceDay(data->savedDate, BackendTime::Now())) {
        resetVideoData(id);
    }
}

// With 2 videos a day and 2 hours between them, one watched at 10:00 allows the next at 12:00, and
// after that none until the count is reset.
bool ProgressiveVideoManager::canWatchVideo(const std::string& id) const {
    const auto data = stored(id);
    return data && data->currentRVStep < getParametersById(id).videosPerDay &&
           BackendTime::Now() >= data->timeTillNewRV &&
           RewardedVideoManager::Instance().isReadyToShow();
}

void ProgressiveVideoManager::updateRewardedVideoStatus(const std::string& id) {
    auto data = stored(id);
    if (!data) {
        return;
    }
    ++data->currentRVStep;
    // The wait runs from the moment of this call, and savedDate is left alone because it marks the
    // day being counted.
    data->timeTillNewRV = BackendTime::BackendNow() + getParametersById(id).interval;
    ApiPendingActions::Instance().addAction(makeRef<SaveProgressiveVideoAction>(*data),
                                            PendingActionMode::SaveLater);
}

// An id that init did not register shares the limits of the general mixer reroll.
ProgressiveVideoParameters ProgressiveVideoManager::getParametersById(const std::string& id) const {
    return progressiveParams_.valueOr(id, progressiveParams_.valueOr(MIXER_REROLL_VIDEO));
}

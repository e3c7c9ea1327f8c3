#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "catalog/merge_item_quantity.h"
#include "framework/patterns/manager.h"
#include "framework/time/backend_time.h"

/// One offer of free loot: a reward for each of the videos that a day allows.
struct RewardedVideoOffer {
    int maxSteps() const { return static_cast<int>(stepsRewards.size()); }
    bool isOfferAvailable() const { return currentStep < maxSteps(); }
    /// The first one when all are taken.
    const MergeItemQuantity& getRewardForCurrentStep() const {
        return stepsRewards.at(isOfferAvailable() ? currentStep : 0);
    }

    std::vector<MergeItemQuantity> stepsRewards;
    /// Shown in place of the item's own picture, unless empty.
    std::string customIconId = {};
    bool showPrizeQuantity = false;
    bool hideItemInfoButton = false;
    /// The videos watched today.
    int currentStep = 0;
};

/// The store's free loot: an energy chest, a mystery chest and crystals, renewed at midnight.
class DailyRewardedVideoManager : public Manager<DailyRewardedVideoManager> {
public:
    static bool isFeatureEnabled();

    void init() override;

    /// Renews the offers if the device day has changed.
    void tryToResetOffers();
    /// Unset while the server time is invalid.
    BackendTime getTimeToResetOffers() const;

    int offersCount() const { return static_cast<int>(offers_.size()); }
    /// The last one for an index past the end.
    RewardedVideoOffer getOfferByIndex(int index) const;
    /// Tells whether the video was watched, and its reward is in the main board's pending content.
    Task<bool> watchOfferRewardedVideo(VideoAdReferrer placement, int offerIndex,
                                       CurrentEvent currentEvent);
    void onRewardedVideoOfferWatched(int offerIndex);

private:
    std::vector<RewardedVideoOffer> offers_;
};

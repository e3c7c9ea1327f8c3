#pragma once

#include "core/json/json_support.h"
#include "economy/monetization/merge_monetization_status.h"
#include "framework/time/backend_time.h"

/// The player's lifetime and daily counters. They are part of the player record, and rules read
/// them: bubbles, the difficulty of tasks, video limits, tutorials and events.
class AccumulatedUserInfo : public JSONSupport {
public:
    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    int mergedItems = 0;
    int producedItems = 0;
    int speedUps = 0;
    int boosterSkipTimeUsages = 0;
    int boosterSplitUsages = 0;
    int decorChanges = 0;
    int itemsSold = 0;
    int itemsSellUndo = 0;
    int dailyBonusSpins = 0;
    int dialogsSkipped = 0;
    int infoButtonClicks = 0;
    int timePlayedSeconds = 0;
    BackendTime lastLevelUp;

    int coinsSpent = 0;
    int crystalsSpent = 0;
    int coinsEarned = 0;
    int crystalsEarned = 0;
    int energySpent = 0;
    /// Earned on the device day of `coinsTodayDate`, and on the last day of play before that.
    int coinsToday = 0;
    int coinsPreviousDay = 0;
    BackendTime coinsTodayDate;

    /// Finished on the device day of `lastRewardedVideo`.
    int rewardedVideosToday = 0;
    BackendTime lastRewardedVideo;
    MergeMonetizationStatus todayMonetizationStatus;

    /// When, and at which level, experience last overflowed.
    BackendTime experienceOverflowTime;
    int experienceOverflowLevel = 0;

    // Nothing counts these any more; they are only written back.
    int animalDecorChanges = 0;
    int totalSumFoAnimalModificationsInCoins = 0;
    int totalSumForAnimalModificationsInCrystals = 0;
};

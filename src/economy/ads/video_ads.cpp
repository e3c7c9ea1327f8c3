/*
 * Fills the analytics extras for a rewarded video, either from a product with an optional benefit
 * or from an item with an amount.
 */
#include "economy/ads/video_ads.h"

#include "analytics/new_analytics_manager.h"

#include <fmt/core.h>

VideoAdAnalyticsExtra
GameRewardedVideo::createExtra(const std::string& productId,
                               const std::optional<TransactionBenefit>& reward,
                               const CurrentEvent& currentEvent) {
    return {.currentEvent = currentEvent,
            .benefit = reward,
            .analyticsReward = NewAnalyticsManager::createReward(productId, reward)};
}

VideoAdAnalyticsExtra GameRewardedVideo::createExtra(const std::string& placement,
                                                     const std::string& itemType, int amount,
                                                     const CurrentEvent& currentEvent) {
    // Placement "shop" with item type "gem" gives the reward name "shop.gem". `benefit` is left
    // out below and so stays empty.
    const std::string rewardName = fmt::format("{0}.{1}", placement, itemType);
    return {.currentEvent = currentEvent,
            .analyticsReward = WrenReward::ofItem(rewardName, itemType, amount)};
}

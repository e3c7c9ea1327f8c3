/*
 * Reports what the player does with items on the board, and keeps running counts of it in
 * AccumulatedUserInfo. The item methods first raise a counter, then send its value with the item's
 * description through logItemEvent. Merging and producing only raise counters and send no event.
 * Methods that touch the counters do nothing until isInit_ is set, while the bubble and inventory
 * ones report without that check.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/delta_dna_analytics.h"
#include "board/game/merge_consumables_actions.h"
#include "board/rules/merge_item_info.h"
#include "catalog/merge_item.h"
#include "economy/boosters/booster.h"
#include "economy/referer.h"
#include "services/analytics/statistics2.h"

#include <fmt/core.h>

// Adds the item's group, level and name to the caller's own parameters. They are taken by value,
// so the additions stay out of the caller's copy.
void DeltaDnaAnalytics::logItemEvent(const std::string& name, const MergeItem& item,
                                     StatisticsParameters parameters,
                                     const CurrentEvent& currentEvent) {
    parameters.setString("item_type", item.groupId)
        .setInt("item_level", item.displayLevel())
        .setString("item_name", item.displayName);
    logEvent(name, std::move(parameters), currentEvent);
}

using DeltaDnaAnalytics::logItemEvent;

RefererCategory AnalyticsManager::getReferer(MergeConsumableSource source) {
    switch (source) {
    case MergeConsumableSource::Sell:
        return RefererCategory::MergeSell;
    case MergeConsumableSource::SellUndo:
        return RefererCategory::MergeSellUndo;
    case MergeConsumableSource::PickFromBoard:
        return RefererCategory::MergePickFromBoard;
    // Sources without a category of their own are reported as Unknown instead of failing.
    default:
        return RefererCategory::Unknown;
    }
}

void AnalyticsManager::logMergeItem(const MergeItem&, const CurrentEvent&) {
    if (isInit_) {
        count(&AccumulatedUserInfo::mergedItems);
    }
}

void AnalyticsManager::logProduceItem(const MergeItem&) {
    if (isInit_) {
        count(&AccumulatedUserInfo::producedItems);
    }
}

void AnalyticsManager::logBoosterUsage(const MergeItem& item, Booster booster,
                                       const CurrentEvent& currentEvent) {
    if (!isInit_) {
        return;
    }
    // Sent for each booster, whereas the item events below exist for Supercharger and Breakdown
    // alone.
    Statistics2::logEvent("Use Booster", {{"booster", booster}});
    if (booster == Booster::Supercharger) {
        // The count is raised before the event is built, because the event carries the number that
        // count returns.
        const int uses = count(&AccumulatedUserInfo::boosterSkipTimeUsages);
        logItemEvent("skip_time", item, {{"skip_cnt", uses}}, currentEvent);
    } else if (booster == Booster::Breakdown) {
        const int uses = count(&AccumulatedUserInfo::boosterSplitUsages);
        logItemEvent("split_item", item, {{"split_cnt", uses}}, currentEvent);
    }
}

void AnalyticsManager::logMergeItemSpeedUp(const MergeItem& item, int crystalsPrice,
                                           const CurrentEvent& currentEvent) {
    if (!isInit_) {
        return;
    }
    const int speedUps = count(&AccumulatedUserInfo::speedUps);
    logItemEvent("speed_up", item, {{"speed_up_cnt", speedUps}, {"speed_up_cost", crystalsPrice}},
                 currentEvent);
    // Both ends are included: the counts 3 to 10 send speedup_3 to speedup_10, while 2 and 11 send
    // nothing.
    if (speedUps >= 3 && speedUps <= 10) {
        logAttributionEvent(fmt::format("speedup_{}", speedUps));
    }
}

void AnalyticsManager::logMergeItemSell(const MergeItem& item, int sellPrice,
                                        const CurrentEvent& currentEvent) {
    if (isInit_) {
        // A later undo does not lower this counter; logMergeItemUndoSell raises itemsSellUndo
        // instead, so net sales are the difference of the two.
        const int sold = count(&AccumulatedUserInfo::itemsSold);
        logItemEvent("sell_item", item, {{"sell_cnt", sold}, {"earned_coins", sellPrice}},
                     currentEvent);
    }
}

void AnalyticsManager::logMergeItemUndoSell(const MergeItem& item, int sellPrice,
                                            const CurrentEvent& currentEvent) {
    if (isInit_) {
        const int undone = count(&AccumulatedUserInfo::itemsSellUndo);
        logItemEvent("sell_undo", item, {{"undo_cnt", undone}, {"earned_coins", sellPrice}},
                     currentEvent);
    }
}

void AnalyticsManager::logOpenItemInfo(const MergeItem& item, const CurrentEvent& currentEvent) {
    if (isInit_) {
        // Raised directly, as the event does not carry the number.
        ++getUserInfo()->infoButtonClicks;
        logItemEvent("info_click", item, {}, currentEvent);
    }
}

void AnalyticsManager::logBubbleAction(BubbleAction action, const BubbleInfo& bubbleInfo) {
    Statistics2::logEvent("Bubble Action", {{"item", bubbleInfo.item->serializeId()},
                                            {"action", action},
                                            {"type", bubbleInfo.bubbleUnlockType}});
}

void AnalyticsManager::logInventorySlotPurchase(int newSlotsCount, int price,
                                                const CurrentEvent& currentEvent) {
    // The two services get different details: this one the new slot count, the next one the price
    // as well.
    Statistics2::logEvent("Inventory Upgrade", {{"newSlotsCount", newSlotsCount}});
    DeltaDnaAnalytics::logEvent("inventory_slot",
                                {{"slot_cnt", newSlotsCount}, {"slot_cost", price}}, currentEvent);
}

/*
 * Decides which bubbles follow a merge, when they expire and whether a video may be offered. After
 * a merge, spawnBubbleItems counts it and checks for room, getNextBubbleItem applies the level and
 * interval limits, and the demand of the tasks yields the candidates, of which one of the least
 * offered wins. An extra bubble comes only along with an ordinary one. The merge counter lives in
 * the table, the offer counts in a singleton, and a bubble's time in the lastItemRespawn and tag
 * of its content.
 */
#include "board/game/merge_monetization_logic.h"

#include <algorithm>

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "board/board_screens.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/offers/merge_demand_manager.h"
#include "board/tables/merge_table_controller_interface.h"
#include "catalog/items_list.h"
#include "core/util/u_random.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "framework/ads/rewarded_video_manager.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"

namespace {

constexpr const char* RC_KEY = "bubble";
constexpr int MIN_ITEM_LEVEL_FOR_INTERSTITIAL = 5;
/// What a video speed-up is meant to restore when a producer otherwise waits for its whole batch.
constexpr int VIDEO_SPEED_UP_CHARGES = 3;

/// How often each item has been offered in a bubble, on any board, since the game was launched.
class BubbleAppearances : public Singleton<BubbleAppearances> {
public:
    OrderedMap<const MergeItem*, int> itemBubbleAppearanceMap;

    /// A random one of those that have been offered least; null for no candidates.
    const MergeItem* takeRarest(MergeItems candidates) {
        // This must come first, as std::ranges::min has no defined result for an empty range.
        if (candidates.empty()) {
            return nullptr;
        }
        const auto countOf = [&](const MergeItem* item) {
            return itemBubbleAppearanceMap.valueOr(item);
        };
        const int fewest = countOf(std::ranges::min(candidates, {}, countOf));
        // Counts of 2, 0 and 0 leave the last two, and chance picks between them. The list is a
        // copy, so the caller's stays whole.
        std::erase_if(candidates, [&](const MergeItem* item) { return countOf(item) > fewest; });
        const MergeItem* item = URandom::getArrayRandomElement(candidates);
        // The pick itself counts as an offer, so ask only once a bubble is due.
        ++itemBubbleAppearanceMap[item];
        return item;
    }
};

MergeItems extraBubbleItems() {
    const ItemsList& catalog = ItemsList::Instance();
    return {catalog.getItem("booster-split-item", 0),
            catalog.getItem("booster-supercharger-item", 0),
            catalog.getItem("booster-duplicate-item", 0)};
}

void resetBubbleTimers(MergeCellContent& content) {
    content.lastItemRespawn = BackendTime::BackendNow();
    content.tag = MergeCellContentTag::None;
}

BlockingLayerType coverFor(BubbleUnlockType unlockType) {
    switch (unlockType) {
    case BubbleUnlockType::RvOnly:
        return BlockingLayerType::VideoOnlyBubble;
    case BubbleUnlockType::RvOrCrystals:
        return BlockingLayerType::VideoBubble;
    default:
        return BlockingLayerType::Bubble;
    }
}

Ref<MergeCellContent> createBubbleContent(const BubbleInfo& bubble) {
    AnalyticsManager::Instance().logBubbleAction(BubbleAction::Appear, bubble);
    Ref<MergeCellContent> content =
        MergeRules::createBubbleCellContent(*bubble.item, coverFor(bubble.bubbleUnlockType));
    resetBubbleTimers(*content);
    return content;
}

bool isVideoReady() {
    return RewardedVideoManager::Instance().isReadyToShow();
}

} // namespace

// policy_ is read through the member controller_, since the parameter has been moved from by then;
// controller_ must therefore stay declared before policy_. The remote values are read once for
// each object.
MergeMonetizationLogic::MergeMonetizationLogic(Ref<MergeTable> table,
                                               Ref<IMergeTableController> controller)
    : table_(std::move(table)), controller_(std::move(controller)),
      policy_(controller_->mergeRules().monetizationPolicy),
      freeCellsForBubble_(RemoteConfig::getInt(RC_KEY, "freeCellsForBubble", 4)),
      minLevelForBubbles_(RemoteConfig::getInt(RC_KEY, "minPlayerLevelForBubbles", 3)),
      minLevelForExtraBubbles_(RemoteConfig::getInt(RC_KEY, "minLevelForExtraBubbles", 5)),
      extraBubbleProbability_(RemoteConfig::getFloat(RC_KEY, "extraBubbleProbability", 0.2f)) {}

MergeContents MergeMonetizationLogic::spawnBubbleItems(const MergeCellContent& newContent,
                                                       int freeCells) {
    // Counts even when no bubble can appear, so on a crowded board the interval keeps filling and
    // the first merge with enough room may bring a bubble at once.
    ++table_->mergesSinceLastBubble;
    // The cell that the merge has just freed is not in the count yet.
    const bool hasFreeSpace = freeCells + 1 >= freeCellsForBubble_;
    // With the default of 4, a freeCells of 3 is enough and 2 is not. Room is checked first
    // because getNextBubbleItem resets the merge counter and records the offer.
    const auto bubble = hasFreeSpace ? getNextBubbleItem(*newContent.item) : std::nullopt;
    if (!bubble) {
        return {};
    }
    MergeContents bubbles = {createBubbleContent(*bubble)};
    if (const auto extra = getNextExtraBubbleItem()) {
        bubbles.push_back(createBubbleContent(*extra));
    }
    return bubbles;
}

std::optional<BubbleInfo> MergeMonetizationLogic::getNextBubbleItem(const MergeItem& newItem) {
    // The counter already includes the current merge: with an interval of 10, the tenth merge
    // since the last bubble qualifies.
    if (LevelManager::currentLevel() < minLevelForBubbles_ ||
        table_->mergesSinceLastBubble < policy_.intervalBetweenBubbles) {
        return std::nullopt;
    }
    const MergeItem* item = BubbleAppearances::Instance().takeRarest(getBubbleCandidates(newItem));
    if (!item) {
        return std::nullopt;
    }
    // Reset only now that an item is certain; a merge without candidates keeps the count, and the
    // next one tries again.
    table_->mergesSinceLastBubble = 0;
    return BubbleInfo{item, canShowBubbleForVideo(*item) ? BubbleUnlockType::RvOrCrystals
                                                         : BubbleUnlockType::CrystalsOnly};
}

MergeItems MergeMonetizationLogic::getBubbleCandidates(const MergeItem& newItem) const {
    MergeDemandManager& demands = MergeDemandManager::Instance();
    ITaskController* tasks = controller_->mergeRules().getTaskController();
    const MergeDemand mainDemand = demands.getTasksDemand(tasks, DemandType::MainTask);
    const MergeItems candidates = getSameChainCandidates(mainDemand, newItem);

    // Merges in a chain that comes from the same generator are a by-product of a main task.
    const bool servesMainTasks = std::ranges::any_of(
        DiscoveriesManager::Instance().getGroupDependency(newItem.groupId).neighbourChains(),
        [&](const std::string& groupId) { return mainDemand.groupDemands.contains(groupId); });
    // When the chain serves main tasks but has no candidates, the empty list goes back without a
    // look at secondary tasks, so this merge brings no bubble.
    if (!candidates.empty() || servesMainTasks) {
        return candidates;
    }
    return getSameChainCandidates(demands.getTasksDemand(tasks, DemandType::SecondaryTask),
                                  newItem);
}

MergeItems MergeMonetizationLogic::getSameChainCandidates(const MergeDemand& demand,
                                                          const MergeItem& newItem) const {
    const MergeGroupDemand* group = demand.groupDemands.find(newItem.groupId);
    if (!group) {
        return {};
    }
    MergeItems candidates;
    // Starts at the higher of the two levels: a new item of level 4 with level 6 in possession
    // tests 6 down to 0, and nothing above is offered.
    for (int level = std::max(newItem.level, group->maxLevelInPossession); level >= 0; --level) {
        const MergeItem* item = ItemsList::Instance().getItem(newItem.groupId, level);
        const bool isNeeded = group->itemDemands.valueOr(item).demand > 0;
        // A low level is let through only by its rarity, and a rarity above maxRarityForSameChain
        // only at the very level just merged.
        const bool isWorthIt =
            level >= policy_.minBubbleLevel || item->rarity >= policy_.minRarityToIgnoreLevel;
        const bool isWithinReach =
            item->rarity <= policy_.maxRarityForSameChain || level == newItem.level;
        if (isNeeded && isWorthIt && isWithinReach) {
            candidates.push_back(item);
        }
    }
    return candidates;
}

bool MergeMonetizationLogic::canShowBubbleForVideo(const MergeItem& item) const {
    const Ref<AccumulatedUserInfo> userInfo = AnalyticsManager::Instance().userInfo();
    if (!userInfo) {
        return false;
    }
    MonetizationManager& monetization = MonetizationManager::Instance();
    const MergeMonetizationStatus today = monetization.statusToday();
    // Merges are compared as running totals: with 120 at the last video bubble and an interval of
    // 30, the next may come from 150 on. Video readiness is not asked, since such a bubble also
    // opens for crystals.
    return today.rvUnlockedBubbles < policy_.maxVideoBubbles &&
           monetization.statusSession().rvUnlockedBubbles < policy_.maxVideoBubblesPerSession &&
           item.rarity <= policy_.maxRewardedVideoBubbleRarity &&
           userInfo->mergedItems - today.mergesOnLastRvBubble >= policy_.intervalBetweenRvBubbles;
}

std::optional<BubbleInfo> MergeMonetizationLogic::getNextExtraBubbleItem() const {
    // A probability of 0.2 lets a roll of 0.1 pass and stops one of 0.35. The video must be ready,
    // as this bubble has no crystal price to fall back on.
    if (LevelManager::currentLevel() < minLevelForExtraBubbles_ ||
        Random::shared().value() > extraBubbleProbability_ || !isVideoReady()) {
        return std::nullopt;
    }
    // Although the method is const, this raises the shared offer count.
    return BubbleInfo{BubbleAppearances::Instance().takeRarest(extraBubbleItems()),
                      BubbleUnlockType::RvOnly};
}

void MergeMonetizationLogic::resetItemAppearanceCount(const MergeItem& item) {
    BubbleAppearances::Instance().itemBubbleAppearanceMap[&item] = 0;
}

bool MergeMonetizationLogic::isExpiredBubble(const MergeCellContent& content, BackendTime now) {
    // The comparison is strict, so a bubble still lives at the exact moment its timeout is
    // reached.
    return MergeRules::isBubbleContent(content) &&
           content.tag != MergeCellContentTag::BubblePause &&
           content.lastItemRespawn + MergeRules::bubbleTimeout < now;
}

// Overwrites whatever tag is there, so pass bubbles only: a chest or generator would lose its
// state.
void MergeMonetizationLogic::pauseBubble(MergeCellContent& content) {
    content.tag = MergeCellContentTag::BubblePause;
}

void MergeMonetizationLogic::resumeBubble(MergeCellContent& content) {
    // Without this check, resuming a running bubble would restart its time, and other contents
    // would lose their tag.
    if (content.tag == MergeCellContentTag::BubblePause) {
        resetBubbleTimers(content);
    }
}

void MergeMonetizationLogic::showInterstitialOnMerge(const MergeCellContent& newContent) const {
    if (newContent.item->level >= MIN_ITEM_LEVEL_FOR_INTERSTITIAL) {
        Provided<IBoardScreens>::get().showInterstitial(VideoAdReferrer::HighLevelMerge,
                                                        controller_->eventInfo());
    }
}

bool MergeMonetizationLogic::canSpeedUpWithVideo(const MergeCellContent& content) const {
    if (!isVideoReady() || MonetizationManager::Instance().statusToday().rvSpeedUps >=
                               policy_.speedUpRewardedDailyLimit) {
        return false;
    }
    const MergeItem& item = *content.item;
    const int batch = item.productionItemsInBatch;
    // The target is the number of charges to reach: batch 10 with minimum 4 gives 4, batch 10 with
    // minimum 10 gives 3, and batch 2 with minimum 2 gives 2.
    const int target =
        std::min(batch, item.minBatchSize < batch ? item.minBatchSize : VIDEO_SPEED_UP_CHARGES);
    // With target 4, one charge left and 60 seconds a charge, the video must cover 180 seconds.
    return item.itemRespawnTime() * (target - content.remainingItems) <= policy_.speedUpTimeAmount;
}

#pragma once

#include <optional>

#include "board/rules/merge_rules.h"

struct MergeDemand;

/// Turns play on an open board into chances to watch a video or spend crystals: bubbles after
/// merges, video speed-ups, and an interstitial after a high merge.
class MergeMonetizationLogic final : public Object {
public:
    MergeMonetizationLogic(Ref<MergeTable> table, Ref<IMergeTableController> controller);

    /// Counts the merge, and gives the bubbles that are due after it, often none.
    MergeContents spawnBubbleItems(const MergeCellContent& newContent, int freeCells);
    bool canShowBubbleForVideo(const MergeItem& item) const;
    /// Makes the item the likeliest to be offered in a bubble again.
    static void resetItemAppearanceCount(const MergeItem& item);

    static bool isExpiredBubble(const MergeCellContent& content, BackendTime now);
    static void pauseBubble(MergeCellContent& content);
    /// A paused bubble gets its whole time anew.
    static void resumeBubble(MergeCellContent& content);

    void showInterstitialOnMerge(const MergeCellContent& newContent) const;
    /// Whether one video may be offered to bring the producer back to work.
    bool canSpeedUpWithVideo(const MergeCellContent& content) const;
    int64_t getVideoSpeedUpDuration() const { return policy_.speedUpTimeAmount; }

private:
    std::optional<BubbleInfo> getNextBubbleItem(const MergeItem& newItem);
    std::optional<BubbleInfo> getNextExtraBubbleItem() const;
    MergeItems getBubbleCandidates(const MergeItem& newItem) const;
    MergeItems getSameChainCandidates(const MergeDemand& demand, const MergeItem& newItem) const;

    Ref<MergeTable> table_;
    Ref<IMergeTableController> controller_;
    MonetizationPolicy policy_;
    int freeCellsForBubble_;
    int minLevelForBubbles_;
    int minLevelForExtraBubbles_;
    float extraBubbleProbability_;
};

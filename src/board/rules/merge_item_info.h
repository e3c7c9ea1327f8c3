#pragma once

#include <cstdint>
#include <optional>

#include "board/model/merge_cell_content.h"
#include "platform/base/named_enum.h"

enum class MergeProducedByInteraction { None, EmptySpace, Click };

NAMED_ENUM(BubbleUnlockType, RvOnly, CrystalsOnly, RvOrCrystals);

/// A bubble as it is offered: what it holds and what opens it.
struct BubbleInfo {
    const MergeItem* item = nullptr;
    BubbleUnlockType bubbleUnlockType = BubbleUnlockType::CrystalsOnly;

    static BubbleUnlockType getBubbleUnlockType(BlockingLayerType cover) {
        switch (cover) {
        case BlockingLayerType::VideoBubble:
            return BubbleUnlockType::RvOrCrystals;
        case BlockingLayerType::VideoOnlyBubble:
            return BubbleUnlockType::RvOnly;
        default:
            return BubbleUnlockType::CrystalsOnly;
        }
    }
};

/// How far a locked chest has come.
struct LockedChestInfo {
    bool isOpened = false;
    bool isBeingOpened = false;
    bool blockedByOtherChest = false;
    bool canBeOpened = false;
    int64_t openChestDuration = 0;

    bool operator==(const LockedChestInfo&) const = default;
};

/// What the rules say about one cell: all that the info panel shows and offers.
struct MergeItemInfo {
    MergeProducedByInteraction producedByInteraction = MergeProducedByInteraction::None;
    bool hasLevel = false;
    bool isBlocked = false;
    /// Crystals that remove the web or open the bubble.
    int unblockPrice = 0;
    bool canConsume = false;
    int consumeAmount = 0;
    int sellPrice = 0;
    bool boosterUpgrade = false;
    bool boosterBreakdown = false;
    bool boosterSupercharger = false;
    bool boosterDuplicate = false;
    bool isMaxLevel = false;
    bool isRequireItems = false;
    BubbleUnlockType bubbleUnlockType = BubbleUnlockType::CrystalsOnly;
    bool bubbleUnlock = false;
    BackendTime bubbleExpireTime;
    const MergeItem* producedOnMerge = nullptr;
    std::optional<LockedChestInfo> lockedChestInfo;

    bool canMerge() const { return producedOnMerge != nullptr; }
    bool canSell() const { return sellPrice > 0; }
    bool operator==(const MergeItemInfo&) const = default;
};

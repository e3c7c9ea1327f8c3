#pragma once

#include "app/scenes/in_game_event_info.h"
#include "board/rules/merge_item_info.h"
#include "economy/referer.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"

class MergeCellContent;
class MergeGameRunner;

/// What the info panel's crystals button or its video button does.
struct ButtonAction {
    enum class ActionType {
        SpeedUpCrystals,
        SpeedUpVideo,
        UnlockBlockedCell,
        UnlockBubble,
        UnlockBubbleVideo,
        UnlockChest,
        RerollMixerCrystals,
        RerollMixerVideo,
    };

    ActionType actionType;
    /// The price in crystals, or the milliseconds that a video speed-up takes off.
    int amount = 0;
};

/// One paid action on the selected content, from the click to its result. The board runs on while
/// the store or a video is open, so the content and the price are those of the click, and nothing
/// is charged for an action that can no longer be applied.
class CellPurchase final : public Object {
public:
    CellPurchase(MergeGameRunner& runner, Ref<MergeCellContent> content, ButtonAction action);

    Task<void> run();

private:
    bool isVideo() const;
    bool isBubble() const;
    bool canBeApplied() const;
    RefererCategory category() const;
    std::string productId() const;

    /// Whether the player has the crystals, or has watched the video.
    Task<bool> askForPayment() const;
    void charge() const;
    void apply() const;
    void giveUp() const;

    Weak<MergeGameRunner> runner_;
    Ref<MergeCellContent> content_;
    ButtonAction action_;
    CurrentEvent eventInfo_;
    BubbleInfo bubbleInfo_;
};

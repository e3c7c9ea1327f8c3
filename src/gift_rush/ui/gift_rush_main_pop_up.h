#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/rewarded_video_candy_button.h"
#include "framework/subjects/subject_context.h"
#include "gift_rush/gift_rush_rewards.h"
#include "platform/base/cancellation.h"
#include "platform/scene/state_layout.h"

class PrizeViewersHolder;
class Tutorial_GiftRush;
class WeekendSalePurchaseBonus;

/// One gift of the ladder: its kind's background and button, what it gives, and the lock over a
/// gift that is not yet the current one.
class GiftRushOneGiftRow : public Component {
public:
    void init(int index);
    int rewardIndex() const { return rewardIndex_; }
    CandyButton& freeGiftButton() const { return *freeButton_; }
    SceneObject& node() const { return *node_; }
    SceneObject& lockNode() const { return *lockNode_; }
    Task<void> launchFlyAnimations() const;

    Signal<int> signalOnGetGiftButtonClick;

private:
    void onFirstFrame() override;
    void setLocked(bool locked);

    Child<StateLayout> background_{this, "background"};
    Child<PrizeViewersHolder> prizeViewersHolder_{this, "prizeViewersHolder"};
    Child<WeekendSalePurchaseBonus> weekendSaleBonusSticker_{this};
    Child<SceneObject> node_{this, "node"};
    Child<SceneObject> lockNode_{this, "lockNode"};
    Child<CandyButton> freeButton_{this, "freeButton"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<RewardedVideoCandyButton> rewardedVideoButton_{this, "rewardedVideoButton"};
    int rewardIndex_ = -1;
    /// A paid step whose offer the price list lacks can be neither priced nor bought.
    bool isUnavailable_ = false;
};

/// "Gift Rush": the current gift and the next two, with a countdown to the end. After each claim
/// the ladder moves up by one row.
class GiftRushMainPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "GiftRushMainPopUp";

    static void createPopUp(Callback<void(GiftRushMainPopUp&)> callback, CallbackVoid onDropped);
    void init();
    GiftRushOneGiftRow* firstRow() const { return giftRows_.empty() ? nullptr : giftRows_[0]; }

    Signal<int> onCollectRewardButtonClick;
    SignalVoid signalOnTimeUp;

private:
    bool needsTopPanel() const override { return true; }
    void onFirstFrame() override;
    void onPopUpFullyVisible() override;
    void fillRows();
    void onGetGiftButtonClick(int index);
    Task<void> launchFlyAnimation(int index);
    /// Holds presses back and flies the claimed gift; false once the pop-up has gone.
    Task<bool> flyClaimedGift();
    Task<void> stepAnimation();
    Task<void> closingAnimation();

    Child<BackwardTimer> timer_{this, "timer"};
    Child<GiftRushOneGiftRow> row0_{this, "giftRow0"};
    Child<GiftRushOneGiftRow> row1_{this, "giftRow1"};
    Child<GiftRushOneGiftRow> row2_{this, "giftRow2"};
    /// Top to bottom; the step animation turns it round.
    std::vector<GiftRushOneGiftRow*> giftRows_;
    ManualSubjectContext context_;
    CancellationToken token_;
    Ref<Tutorial_GiftRush> tutorial_;
    int savedIndex_ = 0;
    bool isAnimationRunning_ = false;
};

#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/daily_bonus/ui/wheel.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "framework/ads/rewarded_video_button.h"
#include "platform/ui/widgets.h"

/// The wheel with a button for each kind of spin, and after the spin its prize. One pop-up serves
/// one spin; `DailyBonusRoute` takes the price and grants the prize.
class DailyBonusPopUp : public PopUp {
public:
    /// Flies a price from its counter to the button that was pressed.
    Task<void> showSubtractCrystals(int price);
    Task<void> showSubtractCoins(int price);
    Task<void> startWheel(DailyBonusSector sector) { return wheel_->startWheelAnimation(sector); }
    void showRewards(const TransactionBenefit& gift);
    Task<void> showRewardAnimation();

    bool needsTopPanel() const override { return true; }

    /// Each is raised once at most.
    Signal<PurchaseType> signalOnSpin;
    SignalVoid signalOnClaimClick;

private:
    enum class Phase { Choosing, Spinning, Prize, Claimed };

    void onFirstFrame() override;
    /// While the prize is shown, closing claims it.
    bool tryToClose() override;
    void bindButtons();
    void refreshButtons();
    void refreshVideoButton();
    void onStartClick(PurchaseType purchaseType);
    void onClaimClick();

    Child<Wheel> wheel_{this};
    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<Label> prizeMultiplierLabel_{this, "prizeMultiplierLabel"};
    Child<GGButton> closeButton_{this, "closeButton"};
    Child<GGButton> freeButton_{this, "freeButton"};
    Child<RewardedVideoButton> videoButton_{this, "videoButton"};
    Child<CandyButton> crystalsButton_{this, "crystalsButton"};
    Child<CandyButton> coinsButton_{this, "coinsButton"};
    Child<GGButton> claimButton_{this, "claimButton"};
    Child<BackwardTimer> videoButtonTimer_{this, "videoButtonTimer"};
    Child<StateLayout> popUpState_{this};
    Child<StateLayout> wheelLayout_{this, "spinButtons"};
    Child<StateLayout> videoButtonLayout_{this, "videoPlace"};
    DailyBonusMode mode_ = DailyBonusMode::NotAvailable;
    Phase phase_ = Phase::Choosing;
};

#pragma once

#include "app/scenes/pop_up.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewers_holder.h"

/// Shows the season pass's daily prize, or what a finished season still owed, and flies it to the
/// counters once the player takes it. A close request takes it too, so it never closes unseen.
class BattlePassRewardPopUp : public PopUp {
public:
    /// Over the active scene.
    static void create(const TransactionBenefit& benefit, bool isDailyReward,
                       Callback<void(BattlePassRewardPopUp&)> callback,
                       CallbackVoid onDropped = {});

    bool needsTopPanel() const override { return true; }

    /// The prizes have landed; the pop-up hides right after.
    SignalVoid signalOnGetClick;

private:
    void init(const TransactionBenefit& benefit, bool isDailyReward);
    bool tryToClose() override;
    Task<void> onGetClicked();

    Child<GGButton> getButton_{this, "getButton"};
    Child<PrizeViewersHolder> prizeViewer_{this};
    Child<Label> rewardLabel_{this, "rewardLabel"};
    bool isGetClicked_ = false;
};

/// The one doorway through which the season pass's screens hand out rewards: each goes to the
/// manager, which grants it and saves the season's status.
namespace BattlePassGiftRoute {

void giveDailyPrize(const TransactionBenefit& benefit, CallbackVoid callback = {});
void givePrize(const TransactionBenefit& benefit, int stage, bool isRoyal,
               CallbackVoid callback = {});
void giveGrandPrize(const TransactionBenefit& benefit, CallbackVoid callback = {});
void giveMilestonePrize(const TransactionBenefit& benefit, int milestoneStage, bool isRoyal);

/// The daily prize, granted when the player takes it; then the callback.
void battlePassRewardPopUp(const TransactionBenefit& benefit, CallbackVoid callback);
/// What a stopped season paid already; the callback once the pop-up has hidden.
void displayUnclaimedRewards(const TransactionBenefit& benefit, CallbackVoid callback);

} // namespace BattlePassGiftRoute

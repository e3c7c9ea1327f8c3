#pragma once

#include "app/scenes/pop_up.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/label.h"

#include <optional>
#include <string>

NAMED_ENUM(RewardLayout, None, WeekendSale, IndependenceDay, EpisodeMilestone,
           RavavizoVidoMissingMilestone, FirstPurchaseBonus, ZovorozevAdditionalReward,
           ChristmasEvent);

/// Shows a reward, and flies it to the counters when the player goes on. It grants nothing.
class RewardPopUp : public PopUp {
public:
    struct Params {
        TransactionBenefit benefit;
        RewardLayout rewardLayout = RewardLayout::None;
        /// Says what this reward is for, where one layout serves several rewards; absent keeps
        /// the layout's own text.
        std::optional<std::string> message;
    };

    static void createPopUp(GameScene& parent, Params args, Callback<void(RewardPopUp&)> callback,
                            CallbackVoid onDropped = {});
    /// Ends when it has hidden, or at once when it could not be opened.
    static Task<void> show(Ref<GameScene> parent, Params args);

    bool needsTopPanel() const override { return true; }

    /// The prizes have landed. It never sends `signalOnClose`.
    SignalVoid signalContinueClick;

private:
    void init(const Params& args);
    bool tryToClose() override;
    Task<void> flyPrizesAndHide();

    Child<GGButton> continueButton_{this, "continueButton"};
    Child<Label> messageLabel_{this, "messageLabel"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<StateLayout> rewardLayout_{this};
    bool animationStarted_ = false;
};

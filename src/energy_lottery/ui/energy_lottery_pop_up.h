#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/rewarded_video_candy_button.h"
#include "economy/rewards/ui/prize_viewer.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/named_enum.h"
#include "platform/scene/state_layout.h"

NAMED_ENUM(LotteryButtonsStatus, CanBuy, CanBuyCrystalsOnly, CanRefresh, FreeScratch, NotAvailable);
NAMED_ENUM(ScratchTicketLayout, Enabled, Disabled);
NAMED_ENUM(LotteryButtonsLayout, OpenLottery, WaitMode, WaitModeBuyout);

/// One scratch ticket: a cover over an energy prize. A tap while a scratch is open rubs the cover
/// off, grants the prize and flies it to the counter.
class EnergyScratchTicketWidget : public Component {
public:
    void init(int index);
    /// Reads its ticket again, as after a new set.
    void reInit();
    Task<void> refresh();

    SignalVoid onTicketScratch;

private:
    void showPrize();
    void onClick();
    void applyReward();
    Task<void> scratchAnimation();

    Child<StateLayout> layout_{this};
    Child<PrizeViewer> prizeViewer_{this};
    Child<GGButton> button_{this, "ticketButton"};
    Child<Widget> spriteFront_{this, "cover"};
    Child<Widget> prize_{this, "prize"};
    int index_ = 0;
    bool isAnimationRunning_ = false;
    bool canScratch_ = false;
};

/// "Energy Lottery": the day's nine tickets, and the ways to one more scratch.
class EnergyLotteryPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "EnergyLotteryPopUp";

    static void createPopUp(Callback<void(EnergyLotteryPopUp&)> callback, CallbackVoid onDropped);
    void init();

private:
    bool needsTopPanel() const override { return true; }
    void setWinLabelText();
    void refreshLayout(bool lotteryAvailable);
    Task<void> handleCrystalsClick();
    Task<void> handleWatchRvClick();
    Task<void> handleRefresh();
    void refreshWidgets();
    void reinitWidgets();

    Child<SceneObject> ticketGrid_{this, "ticketGrid"};
    Child<StateLayout> buttonsLayout_{this, "buttonsArea"};
    Child<CandyButton> crystalsButton_{this, "crystalsButton"};
    Child<CandyButton> refreshButton_{this, "refreshButton"};
    Child<RewardedVideoCandyButton> videoButton_{this, "videoButton"};
    Child<Label> winLabel_{this, "winLabel"};
    std::vector<Ref<EnergyScratchTicketWidget>> widgets_;
    ManualSubjectContext context_;
};

/// The lottery's panel inside the energy pop-up: a way into the lottery while a scratch is open,
/// and otherwise the time to the next one, or a scratch for crystals.
class EnergyLotteryMiniPopUp : public Component {
public:
    void init();

    SignalVoid onLotteryClick;

private:
    void refresh(bool lotteryAvailable);
    Task<void> onPlayNowClick();

    Child<BackwardTimer> timerButton_{this, "lotteryTimer"};
    Child<CandyButton> playNowButton_{this, "playNowButton"};
    Child<CandyButton> openLotteryButton_{this, "openLotteryButton"};
    Child<StateLayout> buttonsLayout_{this};
    ManualSubjectContext context_;
};

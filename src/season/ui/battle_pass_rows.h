#pragma once

#include "core/callbacks/signal.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewer.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "season/battle_pass_manager.h"

class BattlePassMainPopUp;
class GGButton;

/// Whether the Gold pass of the running season is bought; both cells of a row get it.
NAMED_ENUM(BattlePassActive, Active = 1, Inactive = 2);
NAMED_ENUM(ViewerState, Item, Avatar, GoldPassReward);

/// The first thing that a reward shows, or none for an empty one.
Ref<ITransactionItem> firstTransactionItem(const TransactionBenefit& benefit);

/// A prize viewer of the season pass: the prize's name and amount, and a look for an avatar and
/// for the Gold pass's own reward.
class PrizeViewerBattlePass : public PrizeViewer {
public:
    void init(const Ref<ITransactionItem>& item) override;
    void initGoldPassReward();

private:
    OptionalChild<Label> quantityLabel_{this, "quantityLabel"};
    OptionalChild<Label> nameLabel_{this, "nameLabel"};
    OptionalChild<StateLayout> stateLayout_{this};
};

/// One reward cell of a stage: its reward and claim state. Its claim button stands only in the
/// ready look, so the cell checks no state itself.
class BattlePassOneItem : public Component {
public:
    void setStateRowItem(BattlePassState state, BattlePassActive activeState,
                         const TransactionBenefit& benefit);
    void onClaimClick();

    SignalVoid signalOnItemClick;
    SignalVoid signalOnClaimClick;

private:
    Child<StateLayout> stateLayout_{this, "stateLayout"};
    Child<StateLayout> activateStateLayout_{this, "activateStateLayout"};
    Child<GGButton> itemButton_{this, "itemButton"};
    Child<GGButton> claimButton_{this, "claimButton"};
    Child<PrizeViewerBattlePass> prizeViewer_{this};
};

/// One stage of the season pop-up: its number, the free reward and the Gold one.
class BattlePassOneRow : public Component {
public:
    void initRow(BattlePassMainPopUp& popUp, BattlePassActive activeState, int rowStage);
    int stage() const { return stage_; }
    void setStage(int stage) { stage_ = stage; }
    BattlePassOneItem& freeItem() const { return *passFreeItem_; }
    BattlePassOneItem& royalItem() const { return *passRoyalItem_; }

private:
    void onClaimFree();
    void onClaimRoyal();
    void onGoldenTicketButtonClicked();

    Child<Label> pointCount_{this, "pointCount"};
    Child<BattlePassOneItem> passRoyalItem_{this, "passRoyalItem"};
    Child<BattlePassOneItem> passFreeItem_{this, "passFreeItem"};
    const BattlePassRewardsInfo* rewardInfo_ = nullptr;
    Weak<BattlePassMainPopUp> mainPopUp_;
    int stage_ = 0;
};

/// The bar under the stage reached: the way to the next stage, or past the last one to the next
/// grand prize.
class BattlePassSeparator : public Component {
public:
    void init(int currentStage);

private:
    void initProgressBar(int currentStage);

    Child<Widget> lockImage_{this, "lockImage"};
    Child<ProgressBar> progressBar_{this, "progressBar"};
    Child<Label> progressBarPercentsLabel_{this, "progressBarPercentsLabel"};
};

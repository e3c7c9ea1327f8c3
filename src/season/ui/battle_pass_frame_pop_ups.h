#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_label.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/sprite_widget.h"

class BattlePassSeason;

/// One reward with its amount, as a season's start may show it.
class BattlePassRewardOneItem : public Component {
public:
    /// An amount of 0 shows the picture alone.
    void init(std::string_view icon, int amount);

private:
    Child<SpriteWidget> rewardIcon_{this, "rewardIcon"};
    Child<CandyLabel> amountLabel_{this, "amountLabel"};
};

/// Announces a season that has just started, with the time it has; continue leads to the
/// how-to-play and the season pop-up.
class BattlePassEnterEventPopUp : public PopUp {
public:
    /// Over the active scene.
    static void createPopUp(const Ref<BattlePassSeason>& season,
                            Callback<void(BattlePassEnterEventPopUp&)> callback,
                            CallbackVoid onDropped = {});

    SignalVoid signalOnContinue;

private:
    void init(const BattlePassSeason& season);

    Child<BackwardTimer> timer_{this, "timer"};
    Child<GGButton> continueButton_{this, "continueButton"};
    Child<StateLayout> battlePassLayout_{this, "battlePassLayout"};
};

/// Tells the player that the running season is over, before it is stopped and what it still owed
/// is handed out.
class FinalBattlePassPopUp : public PopUp {
public:
    static void createPopUp(Callback<void(FinalBattlePassPopUp&)> callback,
                            CallbackVoid onDropped = {});

    SignalVoid signalOnContinue;

private:
    void init();

    Child<GGButton> continueButton_{this, "continueButton"};
    Child<StateLayout> currentEventLayout_{this, "currentEventLayout"};
};

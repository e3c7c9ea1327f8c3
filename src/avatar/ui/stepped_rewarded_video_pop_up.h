#pragma once

#include "app/scenes/pop_up.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"

class GGButton;
class Grid;

NAMED_ENUM(RewardedVideoStepState, Locked, ReadyToComplete, Completed);
NAMED_ENUM(StepsStatus, HasStep, AllCompleted);

/// One video of the series: still to come, the next one, or watched.
class RewardedVideoStepWidget : public Component {
public:
    void setState(RewardedVideoStepState state) { stepWidgetLayout_->setState(state); }

private:
    Child<StateLayout> stepWidgetLayout_{this};
};

/// A reward earned by a series of rewarded videos, one step at a time and over as many visits as
/// the player likes. It neither plays videos nor counts them: its owner does both, and asks it to
/// refresh after each one.
class SteppedRewardedVideoPopUp : public PopUp {
public:
    struct Params {
        Callback<int()> getCompletedStepsCount;
        Ref<Sprite> rewardSprite;
        int stepsCount = 5;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(SteppedRewardedVideoPopUp&)> callback,
                            CallbackVoid onDropped);

    void init(Params params);
    void refreshPopUpLayout();

    GGButton& videoButton() const { return *videoButton_; }

    SignalVoid signalOnWatchButtonClick;

private:
    Child<Grid> stepWidgetsTable_{this, "stepWidgetsTable"};
    Child<SpriteWidget> rewardIcon_{this, "rewardIcon"};
    Child<GGButton> videoButton_{this, "videoButton"};
    Child<GGButton> claimButton_{this, "claimButton"};
    Child<StateLayout> stepsStatusLayout_{this, "stepsStatus"};

    Params args_;
    std::vector<Ref<RewardedVideoStepWidget>> stepWidgets_;
};

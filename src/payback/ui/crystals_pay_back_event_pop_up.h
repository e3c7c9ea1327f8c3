#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/countdown_sticker.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/named_enum.h"
#include "platform/scene/state_layout.h"

class CrystalsPayBackEventManager;

NAMED_ENUM(PayBackPopUpState, WaitForReward, CollectReward);

/// "Crystal Payback": the crystals earned back so far with a countdown while the event runs, and
/// the collect button once it is over. A pop-up collects once: a later press, or a close, only lets
/// the crystals' flight finish.
class CrystalsPayBackEventPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "CrystalsPayBackEventPopUp";

    static void createPopUp(Callback<void(CrystalsPayBackEventPopUp&)> callback,
                            CallbackVoid onDropped);
    void init();
    void changeStateOnCollectReward();

    SignalVoid onCollectRewardButtonClick;
    SignalVoid signalOnTimeUp;

private:
    bool needsTopPanel() const override { return true; }
    bool tryToClose() override;
    Task<void> onCollectButtonClick();

    Child<CandyButton> collectRewardButton_{this, "collectRewardButton"};
    Child<BackwardTimer> timer_{this, "timer"};
    Child<Label> crystalsCount_{this, "crystalsCount"};
    Child<SceneObject> amount_{this, "amount"};
    Child<SceneObject> toSpend_{this, "toSpend"};
    Child<Label> toSpendLabel_{this, "toSpendLabel"};
    Child<StateLayout> popUpState_{this};
    ManualSubjectContext context_;
    bool isCollectState_ = false;
    bool isCollected_ = false;
};

/// Crystals Payback's sticker on the map, counting down to the end of the event.
class CrystalsPayBackEventSticker : public CountdownSticker {
public:
    static Ref<CrystalsPayBackEventSticker> create(SceneObject& place);

private:
    void onFirstFrame() override;
    void onTimeUp() override;
};

#pragma once

#include "platform/base/named_enum.h"

class JSONObject;
enum class HeroTransitionAnimation;

NAMED_ENUM(TaskActionType, Delay = 4, SomeTimeLaterStart, SomeTimeLaterHide, ChangeState, BigDialog,
           ChangeStateChoose, ChangeStateTemporary = 12, MarkTaskDone = 14, CameraFocusOn,
           GivePrize, DialogAutoAnimations = 18, EpisodeReveal, HeroAnimation, TapToContinue,
           EpisodeRevealBonus, ChooseAvatarState, EpisodeMilestoneBonus);

NAMED_ENUM(SomeTimeLaterMode, Default, NightMode);

/// Whether a hero's new look is confirmed under an overlay effect.
NAMED_ENUM(DecorChangeStateType, NoAnimation, OverlayAnimation);

/// One step of a task's script: a kind and general values, which each kind reads under its own
/// names.
struct SerTaskAction {
    TaskActionType type{};
    float valFloat1 = 0;
    float valFloat2 = 0;
    int valInt1 = 0;
    int valInt2 = 0;
    int valInt3 = 0;
    int valInt4 = 0;
    std::string valString1;
    std::string valString2;
    std::string valString3;
    bool valBool1 = false;
    bool valBool2 = false;
    bool valBool3 = false;

    /// Seconds: of a delay, or of the wait after a gesture or a camera move.
    float time() const { return valFloat1; }
    const std::string& actionId() const { return valString3; }

    // Steps that set a state.
    int serverId1() const { return valInt1; }
    int serverId2() const { return valInt2; }
    int serverId3() const { return valInt3; }
    const std::string& stateId() const { return valString1; }
    DecorChangeStateType decorChangeStateType() const { return DecorChangeStateType{valInt4}; }
    /// One flag with two meanings: a fixed change is animated with it, a choice without it.
    bool animated() const { return valBool1; }
    bool disabledAnimation() const { return valBool1; }

    // The camera.
    bool manualFocus() const { return valBool2; }
    bool disableFocusInEditMode() const { return valBool3; }
    float zoomLevel() const { return valFloat2; }
    const std::string& heroZoomZoneId() const { return valString2; }
    const std::string& isoId() const { return valString1; }

    // The story.
    const std::string& dialogId() const { return valString1; }
    SomeTimeLaterMode someTimeLaterMode() const { return SomeTimeLaterMode{valInt1}; }
    HeroTransitionAnimation heroAnimation() const { return HeroTransitionAnimation{valInt1}; }
    /// Wait for `time` and not for the gesture.
    bool manualAnimationDelay() const { return valBool1; }
    const std::string& overlayAnimation() const { return valString1; }
    const std::string& overlayZoneId() const { return valString2; }

    // A prize.
    int prizeCoins() const { return valInt1; }
    int chestCoinsIcon() const { return valInt2; }
    int chestCoinsText() const { return valInt3; }

    /// Whether the player chooses a decor in this step.
    bool isChoice() const;
    bool changesState() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

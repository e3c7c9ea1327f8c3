#pragma once

/// Only a `FullAnimation` passes through a state's timed transition state.
enum class AnimationType { Simplified, FullAnimation };
/// In a preview, objects come with a bounce and go at once.
enum class GroupAnimationStyle { Default, ChooseDecorPreview };
enum class TransitionAnimationType {
    NoAnimation,
    ShowAnimationOnly,
    HideAnimationOnly,
    BothShowHideAnimation
};
/// With `Skip` an appearing object grows from nothing; with `Redraw`, from the scale it has.
enum class RedrawMode { Redraw = 1, Skip };

/// How one change of a room's state looks.
struct TransitionConfig {
    AnimationType type = AnimationType::Simplified;
    GroupAnimationStyle style = GroupAnimationStyle::Default;
    TransitionAnimationType animationType = TransitionAnimationType::NoAnimation;
    RedrawMode redrawMode = RedrawMode::Skip;

    static constexpr TransitionAnimationType getAnimationMode(bool animated) {
        return animated ? TransitionAnimationType::BothShowHideAnimation
                        : TransitionAnimationType::NoAnimation;
    }

    bool animatesShowing() const {
        return animationType == TransitionAnimationType::ShowAnimationOnly ||
               animationType == TransitionAnimationType::BothShowHideAnimation;
    }
    bool animatesHiding() const {
        return animationType == TransitionAnimationType::HideAnimationOnly ||
               animationType == TransitionAnimationType::BothShowHideAnimation;
    }
};

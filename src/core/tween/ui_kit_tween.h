#pragma once

#include "core/tween/custom_action.h"
#include "platform/audio/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/progress_bar.h"

/// Moves a node, in the world, to another object, which it follows if that moves meanwhile.
class MoveToTransformAction {
public:
    UTweenAction::Field field() const { return field_; }
    UTweenAction createAction(float duration, SceneObject& target) const;

private:
    UTweenAction::Field field_ = UCustomField::generateField();
};

/// Changes the volume of a source, which is no part of the scene: any node may carry the action.
class AudioVolumeTween {
public:
    UTweenAction::Field field() const { return field_; }
    UTweenAction createAction(float duration, Ref<AudioSource> source, float volume) const;

private:
    UTweenAction::Field field_ = UCustomField::generateField();
};

/// The custom actions for the toolkit's own classes: `UiKitTween::ColorTo.createAction(0.3f, red)`.
namespace UiKitTween {

extern const UCustomAction<Widget, Color> ColorTo;
extern const UCustomAction<Widget, float> RotateAction;
extern const UCustomAction<ProgressBar, float> ProgressBarTo;
extern const MoveToTransformAction MoveToTransform;
extern const AudioVolumeTween AudioVolumeAction;
extern const UCustomAction<Camera, float> OrthographicSizeTo;

} // namespace UiKitTween

namespace UiKitAnimations {

/// To `b` and back to `a`, each way over the duration, until stopped.
UTweenAction createToggleColor(Color a, Color b, float duration);

} // namespace UiKitAnimations

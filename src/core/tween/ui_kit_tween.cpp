/*
 * Makes the custom actions for widgets, audio and the camera. The two classes here build an action
 * in two layers: the outer function runs when the step begins and reads the start value then, and
 * the function it returns is called with the progress. In a chain, such a step therefore sets out
 * from where the ones before it left off.
 */
#include "core/tween/ui_kit_tween.h"

#include "platform/base/arithmetic.h"

UTweenAction MoveToTransformAction::createAction(float duration, SceneObject& target) const {
    return UTweenAction::createCustomAction(
        duration, field_, [target = Ref(&target)](UTweenable& node) {
            SceneObject& object = node.sceneObject();
            return [&object, target, start = object.worldPosition(),
                    end = target->worldPosition()](float progress) mutable {
                // Once the target is destroyed, the move goes on to the place where it was last
                // seen. From 0, with the target now at 200, half way gives 100.
                if (target.isAlive()) {
                    end = target->worldPosition();
                }
                // The last frame lands on the target itself, not a rounding away from it.
                object.setWorldPosition(progress == 1 ? end : lerp(start, end, progress));
            };
        });
}

UTweenAction AudioVolumeTween::createAction(float duration, Ref<AudioSource> source,
                                            float volume) const {
    return UTweenAction::createCustomAction(duration, field_, [=](UTweenable&) {
        return [=, start = source->volume()](float progress) {
            source->setVolume(Math::lerp(start, volume, progress));
        };
    });
}

namespace UiKitTween {

const UCustomAction<Widget, Color> ColorTo("Widget", &Widget::color, &Widget::setColor);
const UCustomAction<Widget, float> RotateAction("Widget", &Widget::rotation, &Widget::setRotation);
const UCustomAction<ProgressBar, float> ProgressBarTo("ProgressBar", &ProgressBar::value,
                                                      &ProgressBar::setValue);
const MoveToTransformAction MoveToTransform;
const AudioVolumeTween AudioVolumeAction;
const UCustomAction<Camera, float> OrthographicSizeTo("Camera", &Camera::orthographicSize,
                                                      &Camera::setOrthographicSize);

} // namespace UiKitTween

UTweenAction UiKitAnimations::createToggleColor(Color a, Color b, float duration) {
    using UiKitTween::ColorTo;
    // No step sets the colour a beforehand; the first way runs straight to b. With a duration of
    // 0.5 a full round takes 1 second.
    return UTweenAction::RepeatForever(
        ColorTo.createAction(duration, b).then(ColorTo.createAction(duration, a)));
}

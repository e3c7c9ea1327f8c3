/*
 * Runs endless tweens through each object's UTweenManager. The pulse and the rotation begin at the
 * first frame, while the hop begins whenever its object is enabled and ends when it is disabled.
 */
#include "app/animations/looping_animations.h"

#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(AnimationPulseBigSmall);
REGISTER_COMPONENT(JumpIconAnimation);
REGISTER_COMPONENT(RotateForever);

void AnimationPulseBigSmall::configure(const Attributes& attributes) {
    attributes.read("maxScale", maxScale_);
    attributes.read("isStopped", isStopped_);
}

void AnimationPulseBigSmall::onFirstFrame() {
    if (!isStopped_) {
        startAnimation();
    }
}

void AnimationPulseBigSmall::startAnimation() {
    isStopped_ = false;
    UTweenManager& tween = UTweenManager::of(*this);
    // Replacing the scale tween keeps a repeated call from leaving two pulses at work. A cycle
    // takes 0.9 seconds up and 0.9 back to 1.
    tween.replaceActions(
        this, UTweenAction::Field::Scale,
        UTweenAction::RepeatForever(
            UTweenAction::ScaleTo(0.9f, maxScale_).then(UTweenAction::ScaleTo(0.9f, 1))));
}

void AnimationPulseBigSmall::stopAnimation() {
    // If set before the first frame, this also keeps onFirstFrame from starting the pulse.
    isStopped_ = true;
    UTweenManager::of(*this).stopAllActionsByField(this, UTweenAction::Field::Scale);
    sceneObject().setScale(1);
}

void AnimationPulseBigSmall::setMaxScale(float maxScale) {
    maxScale_ = maxScale;
    // Starts the pulse even if it was stopped, since startAnimation clears the flag.
    startAnimation();
}

void JumpIconAnimation::configure(const Attributes& attributes) {
    attributes.read("moveFrom", moveFrom_);
    attributes.read("moveTo", moveTo_);
    attributes.read("stepsDelay", stepsDelay_);
}

void JumpIconAnimation::onEnabled() {
    const UTweenAction jump = UTweenAction::MoveTo(0.4f, moveTo_)
                                  .eased(Easing::EaseOutBack)
                                  .then(UTweenAction::MoveTo(0.2f, moveFrom_))
                                  .eased(Easing::EaseOutBack)
                                  .then(UTweenAction::DelayTime(stepsDelay_));
    UTweenManager::of(*this).runAction(this, UTweenAction::RepeatForever(jump));
}

void JumpIconAnimation::onDisabled() {
    // Without a manager there is no hop to stop.
    if (auto* tween = sceneObject().component<UTweenManager>()) {
        tween->stopAllActions(this);
    }
}

void RotateForever::onFirstFrame() {
    UTweenManager::of(*this).runAction(this,
                                       UTweenAction::RepeatForever(UTweenAction::RotateBy(4, 360)));
}

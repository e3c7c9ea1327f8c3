/*
 * Moves a pointer in two independent ways: `animate` bobs the inner `move_` widget, while
 * `pressAndMove` glides the whole component. Changing the type or the size restarts the bob from
 * the current fields and leaves a glide running, since that acts on another object. `onCreated`
 * applies the angle and type that `configure` may have read.
 */
#include "app/widgets/tutorial_arrow.h"

#include <algorithm>

#include "core/tween/tween_manager.h"
#include "platform/ui/skeleton_widget.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(TutorialArrow);

namespace {

constexpr const char* TAP_CLIP = "tap";
constexpr const char* HOLD_CLIP = "hold";
constexpr float BOB_DURATION = 0.8f;
/// In units a second.
constexpr float GLIDE_SPEED = 800;
constexpr float MIN_GLIDE_DURATION = 0.9f;

} // namespace

void TutorialArrow::configure(const Attributes& attributes) {
    attributes.read("arrowType", arrowType_);
    attributes.read("angle", angle_);
    attributes.read("animateAmplitude", animateAmplitude_);
    attributes.read("disableAnimation", disableAnimation_);
}

void TutorialArrow::onCreated() {
    setAngle(angle_);
    setType(arrowType_);
}

UTweenManager& TutorialArrow::tween() const {
    return UTweenManager::of(*this);
}

void TutorialArrow::setType(TutorialArrowType type) {
    arrowType_ = type;
    states_->setState(type);
    animate();
}

void TutorialArrow::setAngle(float degrees) {
    angle_ = degrees;
    rotate_->setRotation(degrees);
}

void TutorialArrow::setSize(float size) {
    move_->setSize({size, size});
    animate();
}

void TutorialArrow::animate() {
    tween().stopAllActions(move_);
    const bool isTapping = arrowType_ == TutorialArrowType::Hand && !disableAnimation_;
    // `HandInPlace` and a hand with its animation disabled both get the holding clip.
    handAnimation_->loop(isTapping ? TAP_CLIP : HOLD_CLIP);
    if (arrowType_ == TutorialArrowType::Arrow && !disableAnimation_) {
        // The reach is a share of the width at this moment, which is why `setSize` must call
        // `animate` again. With an amplitude of 0.1, a width of 200 gives 20 units out and back in
        // 1.6 seconds.
        const float reach = animateAmplitude_ * move_->width();
        tween().runAction(move_, UTweenAction::RepeatForever(
                                     UTweenAction::MoveTo(BOB_DURATION, reach, 0)
                                         .then(UTweenAction::MoveTo(BOB_DURATION, 0, 0))));
    }
}

Task<void> TutorialArrow::playHandAnimation(CallbackVoid callback) {
    // The callback is skipped when `play` yields false.
    if (co_await handAnimation_->play(TAP_CLIP)) {
        callback();
    }
}

void TutorialArrow::pressAndMove(Vec2 from, Vec2 to) {
    // A path of 1200 units takes 1.5 seconds; one of 400 would take 0.5 and is held to 0.9.
    const float duration = std::max(distance(from, to) / GLIDE_SPEED, MIN_GLIDE_DURATION);
    glide_ = {from, to};
    // Puts the first round at its start; later rounds get there by the move of zero duration.
    sceneObject().setPosition(from);
    tween().replaceActions(
        *this, UTweenAction::Field::Position,
        UTweenAction::RepeatForever(
            UTweenAction::MoveTo(duration, to).then(UTweenAction::MoveTo(0, from))));
}

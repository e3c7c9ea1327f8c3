/*
 * Drives the small marks laid over a board item: the timer bar, the energy flash, the task and
 * mixer marks, the bubble and the chest's pin and lock. Callers push a state in through the
 * setters, and most of these hand a fade or a scale to the tween manager with replaceActions, so
 * that a new state takes over from the animation that runs on the same target. Setters that may be
 * asked again with the same state compare it with the kept one first, or the animation would begin
 * anew. The timer bar alone polls, by frame or by second.
 */
#include "board_scene/rendering/item_overlays.h"

#include "board/ui/merge_scene_theme.h"
#include "core/timer/each_second.h"
#include "core/tween/tween_manager.h"
#include "platform/base/presence.h"
#include "platform/skeleton/skeleton.h"
#include "platform/ui/skeleton_widget.h"
#include "platform/ui/widgets.h"
#include "task_catalog/task_types.h"

REGISTER_COMPONENT(TimeConstraintWidget);
REGISTER_COMPONENT(EnergyOverlayWidget);
REGISTER_COMPONENT(TaskItemOverlayWidget);
REGISTER_COMPONENT(MixerItemOverlayWidget);
REGISTER_COMPONENT(BubbleWidget);
REGISTER_COMPONENT(ClosedChestWidget);

namespace {

using Action = UTweenAction;

constexpr float FLICK_DURATION = 0.05f;

} // namespace

void TimeConstraintWidget::setConstraint(const std::optional<TimeConstraintInfo>& constraint) {
    lastConstraint_ = constraint;
    sceneObject().setActive(constraint.has_value());
    fill();
}

void TimeConstraintWidget::onCreated() {
    // While nobody plays, it steps with the countdowns, so that they share their frames.
    EachSecond::Instance().signalEachSecond.AddListener(this, [this] {
        // The opposite test stands in onUpdate, so at any moment just one of the two paths moves
        // the bar.
        if (PlayerPresence::isAway()) {
            fill();
        }
    });
}

// A bar that grew by a hair in every frame would have every frame drawn while nobody watches.
void TimeConstraintWidget::onUpdate() {
    if (!PlayerPresence::isAway()) {
        fill();
    }
}

void TimeConstraintWidget::fill() {
    // Without a valid time the bar keeps its last value until a later fill can work out a new one.
    if (lastConstraint_ && BackendTime::isTimeValid()) {
        progressBar_->setValue(lastConstraint_->getPercents());
    }
}

void EnergyOverlayWidget::startEnergyAnimation() {
    isAnimating_ = true;
    // Starts from transparent, whatever an interrupted fade left. The mark then shows once, for
    // 0.4 + 1.2 + 0.4 = 2 seconds.
    mark_->setAlpha(0);
    UTweenManager::of(*this).replaceActions(*mark_, Action::FadeToWidget(0.4f, 1)
                                                        .then(Action::DelayTime(1.2f))
                                                        .then(Action::FadeToWidget(0.4f, 0)));
}

void EnergyOverlayWidget::startProduceAnimation() {
    isAnimating_ = true;
    UTweenManager::of(*this).replaceActions(*energyAnimation_,
                                            Action::FadeToWidget(FLICK_DURATION, 1));
    energyAnimation_->skeleton()->setSpeed(0.5f);
    energyAnimation_->play("energy");
}

void EnergyOverlayWidget::stopAnimations() {
    // This is asked in every frame for the selected cell, which must not restart the fades.
    if (std::exchange(isAnimating_, false)) {
        UTweenManager::of(*this).replaceActions(*mark_, Action::FadeToWidget(FLICK_DURATION, 0));
        UTweenManager::of(*this).replaceActions(*energyAnimation_,
                                                Action::FadeToWidget(FLICK_DURATION, 0));
    }
}

void FadingOverlayWidget::setMixerTheme(const MergeSceneTheme& theme) {
    mixerBackground_->setImage(theme.mixerBackground);
    mixerSprite_->setImage(theme.mixerOverlayIcon);
}

void FadingOverlayWidget::setWidgetVisible(bool isVisible) {
    UTweenManager::of(*this).replaceActions(sceneObject(),
                                            Action::FadeToWidget(0.1f, isVisible ? 1 : 0));
}

void TaskItemOverlayWidget::setState(ItemRequirementState state, bool isBubble) {
    const bool isNeeded = state != ItemRequirementState::NoNeeded;
    // A bubble changes only the look of a needed item; NoNeeded passes through as it is.
    widgetLayout_->setState(isBubble && isNeeded ? ItemRequirementState::BubbleComplete : state);
}

void BubbleWidget::setVideoBubble(bool isVideoOnly) {
    videoIcon_->setActive(isVideoOnly);
}

void BubbleWidget::onFirstFrame() {
    UTweenManager::of(*this).replaceActions(
        *bubble_, Action::RepeatForever(Action::ScaleTo(1, 1.2f).then(Action::ScaleTo(1, 1))));
}

void ClosedChestWidget::togglePin(bool isVisible) {
    // A repeated call would otherwise start the bounce over.
    if (pin_->isActive() == isVisible) {
        return;
    }
    pin_->setActive(isVisible);
    const Action rise = Action::ScaleTo(0.3f, 1.2f);
    const Action beat = rise.then(Action::ScaleTo(0.3f, 1));
    // One round is two beats of 0.6 s, a rise of 0.3 s, a slow fall of 0.6 s and a rest of 2 s,
    // 4.1 s in all.
    const Action bounce =
        beat.then(beat).then(rise).then(Action::ScaleTo(0.6f, 1)).then(Action::DelayTime(2));
    // Hiding ends the endless bounce and puts the scale back to 1 at once, so that the next round
    // starts from full size.
    UTweenManager::of(*this).replaceActions(*pin_, isVisible ? Action::RepeatForever(bounce)
                                                             : Action::ScaleTo(0, 1));
}

void ClosedChestWidget::toggleLock(bool isVisible) {
    // The lock drives out the pin, but hiding the lock does not bring the pin back.
    if (isVisible) {
        togglePin(false);
    }
    lock_->setActive(isVisible);
}

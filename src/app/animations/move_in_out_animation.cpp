/*
 * Slides a panel in, holds it through a locker shared by overlapping calls, and plans a single
 * slide out for them. Both directions go through moveTo, whose result tells moveOut whether it may
 * deactivate the object.
 */
#include "app/animations/move_in_out_animation.h"

#include "core/tween/tween_manager.h"
#include "platform/base/main_loop.h"

REGISTER_COMPONENT(MoveInOutAnimation);

void MoveInOutAnimation::configure(const Attributes& attributes) {
    attributes.read("backDestination", backDestination_);
    attributes.read("animationDuration", animationDuration_);
    attributes.read("visibleDelayMs", visibleDelayMs_);
}

void MoveInOutAnimation::onCreated() {
    sceneObject().setPosition(backDestination_);
    cancellationToken_ = getCancellationToken(this);
}

Task<void> MoveInOutAnimation::startAnimation(Callback<Task<void>()> customAction) {
    if (!locker_.isBlocked()) {
        co_await moveIn();
    }
    // Ends with this call, also if the action fails.
    const auto hold = makeRef<ManualSubjectContext>();
    locker_.block(hold);
    // Only the first hold plans the slide out; a call that joins later just adds its hold.
    if (locker_.blockRequests() == 1) {
        locker_.planActionAsync({this, [this] { return moveOut(); }}, cancellationToken_);
    }
    if (customAction) {
        co_await customAction();
    }
    co_await delayMs(visibleDelayMs_, cancellationToken_);
}

Task<void> MoveInOutAnimation::moveIn() {
    // Comes before the move, as moveTo jumps instead of sliding while the object is inactive.
    sceneObject().setActive(true);
    co_await moveTo({0, 0});
}

Task<void> MoveInOutAnimation::moveOut() {
    // If another move takes over, the object must stay active for it.
    if (co_await moveTo(backDestination_)) {
        sceneObject().setActive(false);
    }
}

Task<void> MoveInOutAnimation::forceHide() {
    // Leaves the holds alone, so the locker stays blocked until they end.
    return locker_.isBlocked() ? moveOut() : completedTask();
}

Task<bool> MoveInOutAnimation::moveTo(Vec2 position) {
    // An inactive object's tweens stand still, and nothing would ever wake them.
    if (!sceneObject().isActiveInTree()) {
        sceneObject().setPosition(position);
        return completedTask(true);
    }
    UTweenManager& tween = UTweenManager::of(*this);
    return tween.replaceActionsAsync(this, UTweenAction::MoveTo(animationDuration_, position));
}

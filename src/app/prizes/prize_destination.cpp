/*
 * Lifts a prize counter above the pop-ups while prizes fly to it, and keeps its number in step
 * with them. A request moves the object onto a stand in the scene's top panel and leaves a
 * placeholder behind; the end of the lock reverses this. A second, separate lock puts the counter
 * into animation mode, in which balance updates are ignored and only addCount and subtractCount
 * change the number. When that lock ends, the counter goes back to the real balance.
 */
#include "app/prizes/prize_destination.h"

#include "app/prizes/transaction_item.h"
#include "app/scenes/game_scene.h"
#include "core/tween/tween_manager.h"
#include "framework/util/later.h"

namespace {

/// An empty widget under `parent` with the rectangle that `model` has on the screen.
Ref<Widget> addDouble(SceneObject& model, SceneObject& parent) {
    const Ref<Widget> copy = parent.addChild<Widget>();
    if (const Widget* widget = model.asWidget()) {
        copy->setPivot(widget->pivot());
        copy->setSize(widget->size());
    }
    // Expresses the model's place in the parent's coordinates. Under a parent of world scale 2, a
    // model of world scale 1 gets the local scale 0.5.
    const Affine transform = parent.worldTransform().inverse() * model.worldTransform();
    copy->setPosition(transform.origin);
    copy->setScale({transform.xAxis.length(), transform.yAxis.length()});
    return copy;
}

} // namespace

SceneObject& PrizeDestination::destination() const {
    return destination_ ? *destination_ : sceneObject();
}

SubjectLocker::Lock PrizeDestination::requestDestination(const SubjectContextRef& lockingContext) {
    auto* scene = dynamic_cast<IScenePrizeDestinations*>(GameScene::activeScene());
    if (isRequested() || !canRequestDestination() || !scene || !scene->topDepthPanel()) {
        return {};
    }
    liftTo(*scene->topDepthPanel());
    const SubjectLocker::Lock lock = requestLocker_.block(lockingContext);
    requestLocker_.planAction(weakly(this, [this] { releaseDestination(); }));
    return lock;
}

// The doubles keep its anchors, and the row that it may stand in, from noticing the move.
void PrizeDestination::liftTo(SceneObject& topPanel) {
    SceneObject& lifted = destination();
    SceneObject& home = *lifted.parent();
    const Ref<Widget> placeholder = addDouble(lifted, home);
    placeholder->setSiblingIndex(lifted.siblingIndex());
    placeholder->setActive(lifted.isActive());
    // It copies the home and not the lifted object, which therefore keeps its own place relative
    // to its parent.
    const Ref<Widget> stand = addDouble(home, topPanel);
    // The stand lies outside the home's branch, so a hidden ancestor of the home has to be taken
    // into account here.
    stand->setActive(home.isActiveInTree());
    lifted.attachTo(*stand);

    // If its home goes meanwhile, it goes too.
    SubjectContextRef(placeholder).registerSubscription([stand] { stand->destroy(); });
    placeholder_ = placeholder;
    stand_ = stand;
}

void PrizeDestination::releaseDestination() {
    stand_ = {};
    // Without a placeholder the home is gone, and there is nowhere to return to.
    if (placeholder_) {
        // This must come before the placeholder is destroyed: its end destroys the stand, with
        // whatever still hangs on it.
        destination().attachTo(*placeholder_->parent());
        destination().setSiblingIndex(placeholder_->siblingIndex());
        placeholder_->setActive(false);
        placeholder_->destroy();
    }
}

void AutoUpdatePrizeDestination::onFirstFrame() {
    // At once, so that no frame shows the layout's own number.
    update(getCurrentCount());
    refresh();
}

void AutoUpdatePrizeDestination::refresh() {
    if (!isAnimationMode()) {
        updateCount(getCurrentCount());
    }
}

void AutoUpdatePrizeDestination::updateCount(int count) {
    Later::run(weakly(this, [this, count] { update(count); }));
}

void AutoUpdatePrizeDestination::update(int count) {
    // The mode is checked when the deferred update runs, not when it was asked for. An update
    // dropped here is made good by the refresh at the end of the lock.
    if (isAnimationMode() || count == displayedCount_) {
        return;
    }
    displayedCount_ = count;
    if (count >= 0) {
        updateDisplay(count);
    }
}

SubjectLocker::Lock
AutoUpdatePrizeDestination::enableAnimationMode(const SubjectContextRef& context) {
    const SubjectLocker::Lock lock = animationLocker_.block(context);
    animationLocker_.planAction(weakly(this, [this] { refresh(); }));
    return lock;
}

void AutoUpdatePrizeDestination::subtractCount(int amount) {
    // Bypasses update(), which would refuse the change in animation mode.
    updateDisplay(displayedCount_ -= amount);
}

void AutoUpdatePrizeDestination::addCount(int amount) {
    updateDisplay(displayedCount_ += amount);
    showPulseAnimation();
}

void AutoUpdatePrizeDestination::showPulseAnimation() {
    UTweenManager& tween = UTweenManager::of(*this);
    // Pieces can land faster than the 0.25 seconds of a pulse, so a new pulse replaces the running
    // one.
    tween.replaceActions(this, UTweenAction::Field::Scale,
                         UTweenAction::ScaleTo(0.1f, 1.2f).then(UTweenAction::ScaleTo(0.15f, 1)));
}

/*
 * Drives a counter while the pieces of a reward fly to it, and gives each piece its animation and
 * landing sound. The expected order is enableAnimationMode, subtractCount, addCount for each
 * landing, then disableAnimationMode. In between, displayedCount departs from the real amount, and
 * the last disable reads that amount again.
 */
#include "framework/ui/consumable_auto_update.h"

#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"
#include "platform/base/log.h"
#include "platform/ui/skeleton_widget.h"

REGISTER_COMPONENT(ConsumablePrizeFlyingPiece);

namespace {

constexpr int LANDING_SOUND_INTERVAL_MS = 150;
constexpr float PULSE_SCALE = 1.2f;
constexpr float PULSE_UP_DURATION = 0.1f;
constexpr float PULSE_DOWN_DURATION = 0.15f;

} // namespace

ConsumablePrizeFlyingPiece::ConsumablePrizeFlyingPiece() = default;

void ConsumablePrizeFlyingPiece::onAnimationStarted() {
    if (animationViewer_ && !animationClip_.empty()) {
        animationViewer_->loop(animationClip_);
    }
}

void ConsumablePrizeFlyingPiece::onAnimationFinished() {
    if (!sound_.empty()) {
        SoundManager::playEffectOnce(sound_, LANDING_SOUND_INTERVAL_MS);
    }
}

void ConsumablePrizeFlyingPiece::configure(const Attributes& attributes) {
    attributes.read("animationClip", animationClip_);
    attributes.read("sound", sound_);
}

void ConsumableAutoUpdate::enableAnimationMode() {
    // Must come before the increment, since updateCount ignores everything once a request is open.
    refresh();
    ++animationModeRequests_;
}

void ConsumableAutoUpdate::disableAnimationMode() {
    if (--animationModeRequests_ == 0) {
        refresh();
    }
}

void ConsumableAutoUpdate::subtractCount(int amount) {
    if (customCalculation) {
        subtractCustom = amount;
        updateDisplay(0);
        return;
    }
    // Only the first flight subtracts. With 100 shown, 10 of it new, the display drops to 90; a
    // second reward of 5 arrives while it is frozen and was never shown, so nothing is taken off,
    // and the landings bring it to 105.
    if (animationModeRequests_ == 1) {
        displayedCount -= amount;
    }
    refreshDisplay();
}

void ConsumableAutoUpdate::addCount(int amount) {
    if (!customCalculation) {
        displayedCount += amount;
    }
    // A custom counter is handed just the piece's share, the others their new total.
    updateDisplay(customCalculation ? amount : displayedCount);
    showPulseAnimation();
}

Ref<IConsumablePrizeFlyingPiece> ConsumableAutoUpdate::createPrizePiece() {
    SceneObject* parent = sceneObject().parent();
    if (!parent) {
        return nullptr;
    }
    const LayoutTemplate piece = flyingPrizeTemplate();
    if (!piece) {
        Log::error("[Caught] flyingPrizeTemplate is missing");
        return nullptr;
    }
    // The piece becomes a child of the counter's parent, so a counter without a parent gets none.
    return piece.create<IConsumablePrizeFlyingPiece>(*parent);
}

void ConsumableAutoUpdate::refresh() {
    updateCount(customCalculation ? 0 : getCurrentCount());
}

void ConsumableAutoUpdate::updateCount(int count) {
    // An unchanged count is not drawn again; refreshDisplay draws regardless, even while frozen.
    if (animationModeRequests_ > 0 || count == displayedCount) {
        return;
    }
    displayedCount = count;
    if (count >= 0) {
        updateDisplay(count);
    }
}

void ConsumableAutoUpdate::showPulseAnimation() {
    SceneObject& node = tweenNode_ ? *tweenNode_ : sceneObject();
    UTweenManager& tween = UTweenManager::of(*this);
    // A landing during a pulse replaces it instead of adding a second one, and the scale still
    // ends at 1.
    tween.replaceActions(node, UTweenAction::Field::Scale,
                         UTweenAction::ScaleTo(PULSE_UP_DURATION, PULSE_SCALE)
                             .then(UTweenAction::ScaleTo(PULSE_DOWN_DURATION, 1)));
}

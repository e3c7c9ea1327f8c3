/*
 * Fades one widget between transparent and the target alpha and calls back after the fade. The
 * shown flag flips at once, ahead of the picture, and the async forms wait on the same callbacks.
 */
#include "app/scenes/black_overlay.h"

#include "core/tween/tween_manager.h"
#include "platform/ui/ui_root.h"

REGISTER_COMPONENT(BlackOverlay);

namespace {

constexpr float FADE_SECONDS = 0.2f;

} // namespace

void BlackOverlay::configure(const Attributes& attributes) {
    attributes.read("targetAlpha", targetAlpha_);
    attributes.read("shownOnCreate", shownOnCreate_);
}

void BlackOverlay::onCreated() {
    widget_->clicked.add(this, [this] {
        // The widget stays active during and after the fade-out, so taps can still arrive then;
        // the flag drops them.
        if (isShown_) {
            signalOnClick.Invoke();
        }
    });
    // Starting inactive makes a hide before the first show call back at once, without a fade.
    widget_->setAlpha(0);
    widget_->setActive(false);
    if (shownOnCreate_) {
        show();
    }
}

void BlackOverlay::show(CallbackVoid callback) {
    isShown_ = true;
    widget_->setActive(true);
    fadeTo(targetAlpha_, std::move(callback));
}

void BlackOverlay::hide(CallbackVoid callback) {
    isShown_ = false;
    if (widget_->isActive()) {
        fadeTo(0, std::move(callback));
    } else {
        callback();
    }
}

Task<void> BlackOverlay::showAsync() {
    return whenCalled([this](const CallbackVoid& done) { show(done); });
}

Task<void> BlackOverlay::hideAsync() {
    return whenCalled([this](const CallbackVoid& done) { hide(done); });
}

bool BlackOverlay::isUppermost() const {
    // Tests one point, a unit inside the screen's minimum corner; a widget above the overlay that
    // leaves this point free goes unnoticed.
    return UiRoot::widgetAt(UiRoot::screenRect().min + Vec2{1, 1}) == widget_.get();
}

void BlackOverlay::fadeTo(float alpha, CallbackVoid callback) {
    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(widget_, UTweenAction::FadeToWidget(FADE_SECONDS, alpha)
                                      .then(UTweenAction::CallFunc(std::move(callback))));
}

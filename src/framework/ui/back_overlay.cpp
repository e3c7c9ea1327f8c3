/*
 * Implements the screen covers behind pop-ups: a plain one, one that fades and one that blurs. The
 * base class keeps the shown state, filters taps by it and passes show and hide on to an optional
 * second overlay. The derived classes call the base first and then start their own transition.
 * Attributes are read in configure, and onCreated relies on them to find the second overlay and to
 * choose the initial state.
 */
#include "framework/ui/back_overlay.h"

#include "core/tween/tween_manager.h"
#include "platform/base/arithmetic.h"
#include "platform/base/main_loop.h"
#include "platform/ui/panel.h"

REGISTER_COMPONENT(BackOverlay);
REGISTER_COMPONENT(TesselBlackOverlay);
REGISTER_COMPONENT(BlurOverlay);

namespace {

constexpr float OVERHANG = 5;
constexpr float FADE_DURATION = 0.2f;
constexpr float UNITS_PER_BLUR_VALUE = 4;

} // namespace

void BackOverlay::show() {
    // The call is passed on without looking at isShown_, so overlays must not name each other in a
    // circle.
    if (additionalOverlay_) {
        additionalOverlay_->show();
    }
    isShown_ = true;
    sceneObject().setActive(true);
}

void BackOverlay::hide() {
    if (additionalOverlay_) {
        additionalOverlay_->hide();
    }
    // The object is left active because the derived classes still have a fade or a blur to run
    // down after this.
    isShown_ = false;
}

void BackOverlay::onClick() {
    if (isShown_) {
        signalOnClick.Invoke();
    }
}

void BackOverlay::configure(const Attributes& attributes) {
    attributes.read("shownOnCreate", shownOnCreate_);
    attributes.read("additionalOverlay", additionalOverlayName_);
}

void BackOverlay::onCreated() {
    if (!additionalOverlayName_.empty()) {
        additionalOverlay_ = &sceneObject().root().get<BackOverlay>(additionalOverlayName_);
    }
    if (Widget* widget = sceneObject().asWidget()) {
        widget->fill(AnchorTarget::Screen, -OVERHANG);
        widget->setTouchable(true);
        widget->clicked.add(this, [this] { onClick(); });
    }
    // Another overlay may have shown this one before its turn to be created.
    if (shownOnCreate_) {
        // The call is virtual, so a derived overlay that starts out shown also plays its
        // transition.
        show();
    } else if (!isShown_) {
        sceneObject().setActive(false);
    }
}

void TesselBlackOverlay::show() {
    BackOverlay::show();
    fadeTo(targetAlpha_);
}

void TesselBlackOverlay::hide() {
    BackOverlay::hide();
    fadeTo(0);
}

void TesselBlackOverlay::configure(const Attributes& attributes) {
    BackOverlay::configure(attributes);
    attributes.read("targetAlpha", targetAlpha_);
}

void TesselBlackOverlay::fadeTo(float alpha) {
    // Replacing the running fade keeps a quick show and hide from pulling the alpha both ways.
    UTweenManager::of(*this).replaceActions(this, UTweenAction::FadeToWidget(FADE_DURATION, alpha));
}

BlurOverlay::BlurOverlay() = default;

void BlurOverlay::show() {
    BackOverlay::show();
    blurTo(maxBlurValue_, showDuration_);
}

void BlurOverlay::hide() {
    BackOverlay::hide();
    blurTo(0, hideDuration_);
}

void BlurOverlay::configure(const Attributes& attributes) {
    BackOverlay::configure(attributes);
    attributes.read("maxBlurValue", maxBlurValue_);
    attributes.read("showDuration", showDuration_);
    attributes.read("hideDuration", hideDuration_);
}

void BlurOverlay::blurTo(float value, float duration) {
    // Otherwise a show that outlasts the hide after it would leave the screen blurred.
    stopRoutines();
    // Starting from the current value avoids a jump: a hide at 1.5, halfway through a show to 3,
    // goes from 1.5 to 0 over the full hideDuration_.
    startRoutine(showUpBlur(currentBlurValue_, value, duration));
}

Routine BlurOverlay::showUpBlur(float start, float end, float duration) {
    // With a duration of 0 the loop is skipped, so nothing is divided by zero and the end value is
    // set at once.
    for (float time = 0; time < duration; time += MainLoop::deltaTime()) {
        setBlur(Math::lerp(start, end, time / duration));
        co_yield NextFrame{};
    }
    // The last step inside the loop falls short of the end, so the exact value is set here.
    setBlur(end);
}

void BlurOverlay::setBlur(float value) {
    // The unscaled value is kept, as the next transition starts from it; a value of 3 gives the
    // panel a radius of 12.
    currentBlurValue_ = value;
    panel_->setBlurRadius(value * UNITS_PER_BLUR_VALUE);
}

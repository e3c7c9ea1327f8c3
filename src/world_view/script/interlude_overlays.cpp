/*
 * Runs two overlays as awaitable tasks: a veil that fades over the scene, with or without a text,
 * and a titled panel that waits for a tap. The veil's fades all run on `background_`, where a new
 * one replaces the one before. The panel goes through a fixed order of fade in, tap and fade out,
 * and ends with its object inactive.
 */
#include "world_view/script/interlude_overlays.h"

#include "app/scenes/black_overlay.h"
#include "core/sound/sound_manager.h"
#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewers_holder.h"

REGISTER_COMPONENT(SomeTimeLaterViewer);
REGISTER_COMPONENT(TapToContinueOverlay);

namespace {

constexpr float NIGHT_ALPHA = 0.52f;
constexpr float CONTENT_FADE_SECONDS = 0.2f;

} // namespace

Task<void> SomeTimeLaterViewer::show(Color backgroundColor, float duration, float extraDelay,
                                     bool hideText) {
    blackSprite_->setColor(backgroundColor);
    blackSprite_->setActive(true);
    text_->setActive(!hideText);
    return fadeTo(1, duration, extraDelay);
}

Task<void> SomeTimeLaterViewer::showNightMode() {
    blueSprite_->setActive(true);
    // The task ends after 0.9 s: 0.4 s of fading and 0.5 s of rest.
    return fadeTo(NIGHT_ALPHA, 0.4f, 0.5f);
}

Task<void> SomeTimeLaterViewer::hide(float duration, float extraDelay) {
    UTweenManager& tween = UTweenManager::of(*this);
    // If it is shown again meanwhile, it stays.
    if (co_await tween.replaceActionsAsync(
            background_,
            UTweenAction::FadeToWidget(duration, 0).then(UTweenAction::DelayTime(extraDelay)))) {
        // Both sprites go, so one hide serves show and showNightMode alike.
        blackSprite_->setActive(false);
        blueSprite_->setActive(false);
        text_->setActive(false);
    }
}

Task<void> SomeTimeLaterViewer::fadeTo(float alpha, float duration, float extraDelay) {
    UTweenManager& tween = UTweenManager::of(*this);
    return tween.replaceActionsAndWait(
        background_,
        UTweenAction::FadeToWidget(duration, alpha).then(UTweenAction::DelayTime(extraDelay)));
}

TapToContinueOverlay::TapToContinueOverlay() = default;
TapToContinueOverlay::~TapToContinueOverlay() = default;

Task<void> TapToContinueOverlay::showCompletion() {
    SoundManager::playEffect("fanfare");
    co_await showAndWaitForTap(Translation::_("Facelift Complete!"), "Completion");
    co_await hideOverlay();
}

Task<void> TapToContinueOverlay::showRevealBonus(TransactionBenefit benefit) {
    const bool hasPrizes = prizeHolder_->init(benefit);
    co_await showAndWaitForTap(Translation::_("Facelift Bonus!"), "Bonus");
    if (hasPrizes) {
        // The prizes fly between the tap and the fade-out, which waits for them.
        co_await prizeHolder_->launchFlyAnimations(0);
    }
    co_await hideOverlay();
}

Task<void> TapToContinueOverlay::showAndWaitForTap(std::string title, std::string variant) {
    title_->setText(title);
    // Made transparent before the object is activated, so that the content does not flash up ahead
    // of its fade.
    node_->setAlpha(0);
    sceneObject().setActive(true);
    states_->setState(variant);
    co_await whenAll({background_->showAsync(), fadeContentTo(1)});
    // Listening starts when both fades are over, so a tap during the fade-in does not count.
    co_await whenCalled(
        [this](const Completion<>& tap) { background_->signalOnClick.AddListener(this, tap); });
    // The listener is added anew at each showing, so it must not outlast this one.
    background_->signalOnClick.RemoveListener(this);
}

Task<void> TapToContinueOverlay::hideOverlay() {
    co_await whenAll({background_->hideAsync(), fadeContentTo(0)});
    // Switched off after both fades, which would otherwise not be seen to their end.
    sceneObject().setActive(false);
}

Task<void> TapToContinueOverlay::fadeContentTo(float alpha) {
    return UTweenManager::of(*this).runActionAndWait(
        node_, UTweenAction::FadeToWidget(CONTENT_FADE_SECONDS, alpha));
}

/*
 * Counts shows against hides, so that only the first show and the last hide touch the picture and
 * the routes. The panel stays active while the spinner shrinks, and coolDown switches it off.
 */
#include "app/scenes/loading_overlay.h"

#include "app/scenes/game_scene.h"
#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(LoadingOverlay);

void LoadingOverlay::onCreated() {
    coolDown();
}

void LoadingOverlay::show() {
    // After two shows, one hide leaves the count at 1 and the spinner up.
    if (shown_++ > 0) {
        return;
    }
    // Remembered so that hide unblocks this same scene even if another has become active; the weak
    // reference is null if it has closed.
    blockedScene_ = GameScene::activeScene();
    if (blockedScene_) {
        blockedScene_->blockInGameRoutes();
    }
    panel_->setActive(true);
    panel_->setDepth(GameScene::TopMostDepth());
    overlay_->show();

    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(
        loadingInner_,
        UTweenAction::RepeatWithoutRest(UTweenAction::RotateBy(2, 810).eased(Easing::EaseInOut)));
    tween.replaceActions(loadingOuter_, UTweenAction::ScaleTo(0.8f, 1).eased(Easing::EaseOutBack));
}

void LoadingOverlay::hide() {
    // A surplus hide is ignored, which keeps the count from going below zero.
    if (shown_ == 0 || --shown_ > 0) {
        return;
    }
    if (blockedScene_) {
        blockedScene_->unblockInGameRoutes();
    }
    overlay_->hide();

    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(loadingOuter_, UTweenAction::ScaleTo(0.3f, 0)
                                            .eased(Easing::EaseOutBack)
                                            .then(UTweenAction::CallFunc([this] { coolDown(); })));
}

void LoadingOverlay::coolDown() {
    UTweenManager::of(*this).stopAllActions(loadingInner_);
    loadingOuter_->setScale(0);
    panel_->setActive(false);
}

/*
 * Creates the toast at its start point and hands it to two tweens that run side by side, the
 * longer of which removes it.
 */
#include "app/scenes/toast_viewer.h"

#include "app/scenes/scene_layer.h"
#include "core/tween/tween_manager.h"
#include "platform/ui/label.h"

REGISTER_COMPONENT(ToastViewer);

namespace {

constexpr float MOVE_TOAST = 300;
constexpr float TOAST_DURATION = 1.0f;
constexpr float FADE_SECONDS = 0.2f;

} // namespace

void ToastViewer::showToast(const std::string& text) {
    if (toast_) {
        return;
    }
    panel_->setDepth(ISceneLayer::TopMostDepth());
    const Ref<SceneObject> toast = instantiate("toast", *toastStartPoint_);
    toast->get<Label>("toastLabel").setText(text);
    toast_ = toast;

    UTweenManager& tween = UTweenManager::of(*this);
    // The fade waits 0.8 seconds and takes the last 0.2 of the 1 second rise, so the toast is gone
    // from sight just as it is removed.
    tween.runAction(toast, UTweenAction::DelayTime(TOAST_DURATION - FADE_SECONDS)
                               .then(UTweenAction::FadeToWidget(FADE_SECONDS, 0)));
    tween.runAction(toast, UTweenAction::MoveBy(TOAST_DURATION, {0, MOVE_TOAST})
                               .then(UTweenAction::RemoveFromParent()));
}

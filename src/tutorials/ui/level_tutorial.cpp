/*
 * Holds what the lessons share: one window at a time, and a single ending that hides it, frees the
 * controls and runs the subclass's last action.
 */
#include "tutorials/ui/level_tutorial.h"

#include "platform/ui/ui_root.h"

Ref<Tutorial> LevelTutorial::createCircleOverlayStatic(ISceneLayer& layer, std::string_view text,
                                                       const CircleConfig& circle,
                                                       const TutorialConfig& config) {
    const Ref<Tutorial> window = Tutorial::createWithConfig(layer, config);
    window->setTutorialText(text);
    window->setSpotlight(circle);
    return window;
}

void LevelTutorial::onEnd() {
    // The flag is set before the rest, so an ending triggered again from inside these calls
    // returns at once.
    if (std::exchange(tutorialStatus_.finished, true)) {
        return;
    }
    hideOverlay();
    blockGUI_.unblockGUI();
    onEndAdditionalAction();
    isGone_ = true;
}

Tutorial& LevelTutorial::addOverlay(Ref<Tutorial> overlay) {
    hideOverlay();
    activeOverlay_ = std::move(overlay);
    return *activeOverlay_;
}

void LevelTutorial::hideOverlay() {
    // The member is emptied before hide() runs, so a nested call finds no window to hide twice.
    if (const Ref<Tutorial> overlay = std::exchange(activeOverlay_, nullptr)) {
        overlay->hide();
    }
}

float LevelTutorial::screenHeightAt(float fraction) {
    return fraction * UiRoot::screenRect().max.y;
}

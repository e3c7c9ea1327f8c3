/*
 * Holds the pieces of a tutorial window: the dimmed panel with its clear area, the speaker with
 * her card, and the content that joins her to the Skip button and the arrow. The window calls init
 * first, then positions the arrow and the speaker in world units, which are converted to the
 * panel's own where needed. Entrances start on the first frame.
 */
#include "tutorials/ui/overlay/tutorial_parts.h"

#include "app/animations/looping_animations.h"
#include "core/tween/tween_manager.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

REGISTER_COMPONENT(TutorialOverlay);
REGISTER_COMPONENT(TutorialGirl);
REGISTER_COMPONENT(TutorialContent);

namespace {

constexpr float FADE_SECONDS = 0.15f;
constexpr float POP_IN_SECONDS = 0.7f;
constexpr float POP_IN_FROM_SCALE = 0.02f;

// EaseOutBack overshoots the full scale slightly before it settles, which gives the pop.
void popIn(UTweenManager& tween, SceneObject& node) {
    node.setScale(POP_IN_FROM_SCALE);
    tween.runAction(node, UTweenAction::ScaleTo(POP_IN_SECONDS, 1).eased(Easing::EaseOutBack));
}

} // namespace

void TutorialOverlay::onFirstFrame() {
    // The layout's own alpha is the goal of the fade, so it has to be read before it is set to 0.
    const float targetAlpha = node_->alpha();
    node_->setAlpha(0);
    UTweenManager::of(*this).runAction(node_,
                                       UTweenAction::FadeToWidget(FADE_SECONDS, targetAlpha));
}

void TutorialOverlay::setSpotlight(Rect area) {
    panel_->setClipRegion({panel_->toLocal(area.min), panel_->toLocal(area.max)});
}

void TutorialOverlay::hide() {
    UTweenManager::of(*this).runAction(panel_, UTweenAction::FadeToWidget(FADE_SECONDS, 0));
}

void TutorialGirl::init(const TutorialConfig& config) {
    using enum TutorialTextBlockDesign;
    designs_->setState(config.textBlockDesign);
    hasContinueButton_ = config.textBlockDesign == WithContinueButton ||
                         config.textBlockDesign == WithContinueButtonRight;
    if (config.animateContinueButton) {
        continueButton_->sceneObject().addComponent<AnimationPulseBigSmall>();
    }
    if (config.flipTutorialImage) {
        heroSprite_->setScale({-1, 1});
    }
}

GGButton* TutorialGirl::continueButton() const {
    // Null for the designs without the button, so callers have to test it before they connect to
    // it.
    return hasContinueButton_ ? continueButton_.get() : nullptr;
}

// Keeps the wished height if the frame fits there, and otherwise moves it to an edge of the area.
// With a reach of 100, a highest of 500 and an area from -50 to 150, the heights between -150 and
// 250 are taken; a wish of 0 lies under the area's middle of 50, so she goes to -150. If one side
// is too tight, she takes the side away from the area's half of the screen. The last clamp keeps
// her on the screen even if she then overlaps the area.
void TutorialGirl::standClearOf(Rect area, float wantedY) {
    const float reach = frame_->height() / 2;
    const float highest = UiRoot::safeRect().max.y - reach;
    const float above = area.max.y + reach;
    const float below = area.min.y - reach;

    float y = std::clamp(wantedY, -highest, highest);
    if (below < y && y < above) {
        const bool fitsEitherSide = above <= highest && below >= -highest;
        const bool goesAbove = fitsEitherSide ? y >= area.center().y : area.center().y < 0;
        y = std::clamp(goesAbove ? above : below, -highest, highest);
    }
    frame_->setWorldPosition({0, y});
}

void TutorialContent::init(const TutorialConfig& config) {
    girl_->init(config);
    skipPlaces_->setState(config.skipButtonPosition);
    skipButton_->setButtonText(config.skipButtonText);
    skipButton_->sceneObject().setActive(config.showSkip);

    if (config.skipOnBlackOverlayClick && girl_->continueButton()) {
        tapToContinue_->setActive(true);
        // A tap is passed on as a click of the continue button, so the window's listener hears
        // both the same way.
        tapToContinue_->clicked.add(this, [this] { girl_->continueButton()->onClick(); });
    }
    if (config.tutorialArrow) {
        tutorialArrow_->sceneObject().setActive(true);
        tutorialArrow_->setType(config.tutorialArrow->type);
        tutorialArrow_->setSize(config.tutorialArrow->arrowSize);
    }
}

void TutorialContent::onFirstFrame() {
    popIn(UTweenManager::of(*this), girl_->sceneObject());
    popIn(UTweenManager::of(*this), skipButton_->sceneObject());
}

void TutorialContent::positionTutorialArrow(const TutorialArrowConfig& config, Vec2 shift) {
    const auto local = [&](Vec2 world) { return panel_->toLocal(world + shift); };
    SceneObject& arrow = tutorialArrow_->sceneObject();
    if (config.type == TutorialArrowType::Arrow) {
        // The arrow object is placed by its tip, while the config gives its middle. With the
        // middle at (0, 200), a length of 200 and the tail upwards, the tip comes to (0, 100) and
        // the angle to 270, pointing down. A hand is given by its fingertip and needs no such
        // step.
        const Vec2 toTail = directionAt(config.arrowAngle) * (config.arrowSize / 2);
        arrow.setPosition(local(config.arrowPosition - toTail));
        tutorialArrow_->setAngle(config.arrowAngle + 180);
    } else {
        arrow.setPosition(local(config.arrowPosition));
        arrow.setRotation(config.arrowAngle);
    }
    if (config.moveArrow) {
        tutorialArrow_->pressAndMove(arrow.position(), local(config.moveToPosition));
    }
}

void TutorialContent::hide(CallbackVoid callback) {
    tutorialArrow_->sceneObject().setActive(false);
    UTweenManager& tween = UTweenManager::of(*this);
    // Replaces a pop-in that may still be running, as that lasts 0.7 seconds and would scale her
    // up against this. The callback waits as long as the fade, because it destroys the window.
    tween.replaceActions(girl_, UTweenAction::ScaleTo(FADE_SECONDS, 0));
    tween.delayTime(FADE_SECONDS, std::move(callback));
}

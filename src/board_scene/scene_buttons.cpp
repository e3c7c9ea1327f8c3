/*
 * Plays the inventory button's shine, switches a tutorial arrow on and off, and lets a tutorial
 * button serve as the place where prizes land.
 */
#include "board_scene/scene_buttons.h"

#include "app/widgets/gg_button.h"
#include "app/widgets/tutorial_arrow.h"
#include "platform/ui/skeleton_widget.h"

REGISTER_COMPONENT(ButtonInventoryAnimations);
REGISTER_COMPONENT(ButtonWithTutorial);
REGISTER_COMPONENT(PrizeDestinationTutorialButton);

Task<void> ButtonInventoryAnimations::playShine(std::string clip, int times) {
    shineAnimation_->setActive(true);
    // The shine is hidden only when play returns true. Otherwise it is left active.
    if (co_await shineAnimation_->play(std::move(clip), times)) {
        shineAnimation_->setActive(false);
    }
}

void ButtonWithTutorial::setArrowVisible(bool isVisible) {
    tutorialArrow_->sceneObject().setActive(isVisible);
}

ITesselButton* PrizeDestinationTutorialButton::button() const {
    return &tutorialButton();
}

SceneObject& PrizeDestinationTutorialButton::destination() const {
    return tutorialButton().sceneObject();
}

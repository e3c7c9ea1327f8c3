/*
 * Leaves the refill button as the one open control on the energy pop-up and waits for its click.
 * The lesson ends by that refill or by the pop-up closing; if both happen, the second call to
 * onEnd does nothing.
 */
#include "tutorials/ui/free_energy_tutorial.h"

#include "app/config/game_story.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_manager.h"
#include "popups/ui/energy_pop_up.h"
#include "tutorials/tutorial_manager.h"

namespace {

constexpr float SPOTLIGHT_RADIUS = 630;
constexpr float GIRL_Y = 500;

} // namespace

void MergeTutorial_FreeEnergy::startTutorial(EnergyPopUp& popUp) {
    makeRef<MergeTutorial_FreeEnergy>()->start(popUp);
}

void MergeTutorial_FreeEnergy::start(EnergyPopUp& popUp) {
    SceneObject& button = popUp.refillButton().sceneObject();
    // The scene under the pop-up is blocked too. The button lies within a blocked layer, so it
    // needs an exception of its own.
    blockGUI_.blockLayer(popUp.sceneObject());
    blockGUI_.blockLayer(popUp.parentScene()->sceneObject());
    blockGUI_.ignoreLayer(button);

    addOverlay(createCircleOverlayStatic(
        popUp, Translation::_("You don`t have enough energy to spawn new items. Let`s refill it!"),
        CircleConfig::around(button, SPOTLIGHT_RADIUS),
        {.customGirlY = GIRL_Y,
         .textBlockDesign = TutorialTextBlockDesign::NoContinueButtonRight,
         .showSkip = false}));
    popUp.signalRefillForFreeEnergyClick.AddListener(this, [this] { passed(); });
    // The pop-up holds the lesson. However that closes, the scene's controls come back.
    SubjectContextRef(popUp).registerSubscription({this, [this] { onEnd(); }});
}

/*
 * Runs the one-time lesson that points at the tournament's sticker on the map. startTutorial()
 * either calls the skip callback at once or creates the lesson, which blocks the rest of the map's
 * interface and waits for a tap. The taps meet in finish(), which records the outcome and ends the
 * lesson; onEndAdditionalAction() then saves the progress and runs one of the two callbacks.
 */
#include "tournament/ui/weekend_tournament_tutorial.h"

#include "app/prizes/prize_destination.h"
#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "tournament/ui/weekend_tournament_button.h"
#include "tournament/weekend_tournament_manager.h"
#include "tutorials/tutorial_manager.h"

namespace {

constexpr float SPOTLIGHT_RADIUS = 160;
/// The sticker hangs at the left edge, so its arrow comes from the lower right.
constexpr float ARROW_SIDE = -45;
constexpr float ARROW_DISTANCE = 216;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialWeekendTournament;
}

} // namespace

bool Tutorial_WeekendTournament::canStart(GameScene& scene) {
    return WeekendTournamentManager::Instance().isTournamentActive() && progress().canStart() &&
           dynamic_cast<MapScene*>(&scene);
}

void Tutorial_WeekendTournament::startTutorial(GameScene& scene, CallbackVoid onPass,
                                               CallbackVoid onSkip) {
    if (!canStart(scene)) {
        onSkip();
        return;
    }
    // The cast cannot give null here, as canStart() has just made the same one.
    makeRef<Tutorial_WeekendTournament>(std::move(onPass), std::move(onSkip))
        ->start(*dynamic_cast<MapScene*>(&scene));
}

void Tutorial_WeekendTournament::start(MapScene& map) {
    auto* sticker = map.sceneObject().findInChildren<WeekendTournamentButton>();
    // With no sticker to point at, the lesson is still marked as started and then finished, so it
    // is used up and the skip callback carries on.
    if (!sticker) {
        progress().markAsStarted();
        finish(false);
        return;
    }
    progress().markAsStarted();
    // The map holds the lesson, and frees the slot if it closes first.
    map.context().registerSubscription(
        {this,
         [held = TutorialManager::Instance().TutorialWeekendTournament] { held->cancelStart(); }});
    // Sends the sticker's next click to signalOnTutorialClick instead of its usual signal.
    sticker->setIsTutorialMode();

    SceneObject& button = sticker->button().sceneObject();
    blockGUI_.blockLayer(map.sceneObject());
    // Exempts the sticker from the block set just before, as its tap is the way to pass.
    blockGUI_.ignoreLayer(button);

    const Vec2 center = getCenterPosition(button);
    const Vec2 playButton = getCenterPosition(map.nextLevelButton().sceneObject());
    // The character stands halfway between the sticker and the play button: heights of 300 and
    // -500 put her at -100.
    Tutorial& overlay = addOverlay(createCircleOverlayStatic(
        map, Translation::_("Compete with your friends for the best rewards every weekend!"),
        CircleConfig::around(button, SPOTLIGHT_RADIUS),
        {.hintPosition = TutorialHintPosition::Center,
         .customGirlY = (center.y + playButton.y) / 2,
         .textBlockDesign = TutorialTextBlockDesign::NoContinueButton,
         .tutorialArrow = TutorialArrowConfig::arrow(center, ARROW_SIDE, ARROW_DISTANCE)}));
    overlay.signalSkipTutorialClick.AddListener(this, [this] { finish(false); });
    // Continuing counts as skipping too; only a tap on the sticker passes.
    overlay.signalContinueTutorialClick.AddListener(this, [this] { finish(false); });
    sticker->signalOnTutorialClick.AddListener(this, [this] { finish(true); });
}

void Tutorial_WeekendTournament::finish(bool isPassed) {
    // Several signals can lead here, and only the first may set the result.
    if (ended()) {
        return;
    }
    isPassed_ = isPassed;
    onEnd();
}

void Tutorial_WeekendTournament::onEndAdditionalAction() {
    // Progress is saved before the callback, which may already open the next pop-up.
    progress().markAsFinished();
    // The chosen callback is moved out and both members are cleared before it runs, so the other
    // one can no longer be called.
    const CallbackVoid callback = isPassed_ ? std::exchange(callbackOnPass_, nullptr)
                                            : std::exchange(callbackOnSkip_, nullptr);
    callbackOnPass_ = nullptr;
    callbackOnSkip_ = nullptr;
    if (callback) {
        callback();
    }
}

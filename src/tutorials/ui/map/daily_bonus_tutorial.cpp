/*
 * Shows the prize wheel's sticker on the map and waits for a click on it or for a skip. The lesson
 * owes its caller one answer, kept in callback_: true lets the map's other start routes go on,
 * false ends them. Whichever path answers first empties callback_, and the shared ending then
 * reads from it whether an answer is still owed.
 */
#include "tutorials/ui/map/daily_bonus_tutorial.h"

#include "app/prizes/prize_destination.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/gg_button.h"
#include "core/timer/each_second.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "popups/ui/daily_bonus/daily_bonus_button.h"
#include "tutorials/tutorial_manager.h"

namespace {

constexpr float SPOTLIGHT_RADIUS = 130;
/// The sticker hangs at the left edge, so its arrow comes from the lower right.
constexpr float ARROW_SIDE = -45;
constexpr float ARROW_DISTANCE = 212;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialDailyBonus;
}

} // namespace

ChooseTutorialRunner Tutorial_DailyBonus::onBeforeLevel(int tutorialLevel) {
    return {[=](int level) { return isTimeForTutorial(level, tutorialLevel); }, &startTutorial};
}

bool Tutorial_DailyBonus::isTimeForTutorial(int currentLevel, int tutorialLevel) {
    // The level is a lower bound and not an exact match, so a player who is past it still gets the
    // lesson while the free spin waits.
    return currentLevel >= tutorialLevel &&
           DailyBonusManager::Instance().getDailyBonusMode() == DailyBonusMode::Free &&
           progress().canStart();
}

void Tutorial_DailyBonus::startTutorial(GameScene& scene, TutorialEndCallback callback) {
    // The lesson starts a frame later, and the wait is tied to the scene because the lambda holds
    // only a reference to it.
    EachSecond::onNextFrame(weakly(&scene, [&scene, callback] {
        makeRef<Tutorial_DailyBonus>(callback)->start(dynamic_cast<MapScene*>(&scene));
    }));
}

void Tutorial_DailyBonus::start(MapScene* map) {
    progress().markAsStarted();
    auto* sticker = map ? map->sceneObject().findInChildren<DailyBonusButton>() : nullptr;
    // The cast gives null for a scene that is not the map. With no map or no sticker there is
    // nothing to point at, so the routes go on at once.
    if (!sticker) {
        endAndGoOn();
        return;
    }
    // The map holds the lesson, and frees the slot if it closes first.
    map->context().registerSubscription(
        {this, [held = TutorialManager::Instance().TutorialDailyBonus] { held->cancelStart(); }});

    SceneObject& button = sticker->button().sceneObject();
    // The whole map is blocked first, and then the sticker alone is opened again.
    blockGUI_.blockLayer(map->sceneObject());
    blockGUI_.ignoreLayer(button);

    const Vec2 center = getCenterPosition(button);
    // The speaker stands halfway in height between the sticker and the play button: with these at
    // 300 and -500, that is (300 - 500) / 2 = -100.
    const Vec2 playButton = getCenterPosition(map->nextLevelButton().sceneObject());
    Tutorial& overlay = addOverlay(createCircleOverlayStatic(
        *map, Translation::_("Open the game every day to get prizes from the magic wheel!"),
        CircleConfig::around(button, SPOTLIGHT_RADIUS),
        {.customGirlY = (center.y + playButton.y) / 2,
         .textBlockDesign = TutorialTextBlockDesign::NoContinueButtonRight,
         .tutorialArrow = TutorialArrowConfig::arrow(center, ARROW_SIDE, ARROW_DISTANCE)}));
    overlay.signalSkipTutorialClick.AddListener(this, [this] { endAndGoOn(); });
    // The wheel takes the place of the map's remaining start routes.
    sticker->button().signalOnClick().AddListener(this, [this] { passed(); });
}

void Tutorial_DailyBonus::endAndGoOn() {
    // The answer has to be given before onEnd. In the other order onEndAdditionalAction would
    // still find the callback and answer false, and the skip would cancel the remaining routes.
    std::exchange(callback_, nullptr)(true);
    onEnd();
}

void Tutorial_DailyBonus::onEndAdditionalAction() {
    // The sticker's click: the run of start routes ends with this one.
    if (const TutorialEndCallback callback = std::exchange(callback_, nullptr)) {
        callback(false);
    }
    // Reached by the skip and by the click alike, so either one finishes the tutorial for good.
    progress().markAsFinished();
}

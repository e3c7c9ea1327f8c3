/*
 * Teaches the first claim by darkening the map around the first row and holding back presses
 * elsewhere. tryToStart checks the conditions and builds the lesson, startTutorial sets up the
 * blocking, the overlay and the listeners, and the end hook detaches from the row and records the
 * progress. The lesson refers to the pop-up, row and scene weakly, so it does not keep them alive.
 */
#include "gift_rush/ui/gift_rush_tutorial.h"

#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/ui/gift_rush_main_pop_up.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_progress.h"

namespace {

constexpr Vec2 HIGHLIGHT_RADIUS{2400, 200};
constexpr float ARROW_SIZE = 200;
constexpr float ARROW_DISTANCE = 254;
/// Where the map's play button stands, as a share of the screen's height from its middle.
constexpr float PLAY_BUTTON_HEIGHT = -0.8f;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialGiftRush;
}

} // namespace

Ref<Tutorial_GiftRush> Tutorial_GiftRush::tryToStart(GiftRushMainPopUp& popUp) {
    MapScene* map = MapScene::active();
    GiftRushOneGiftRow* row = popUp.firstRow();
    // The map must also be the active scene, and the ladder must still be at step 0, since the
    // text speaks of the first free gift.
    if (!map || map != GameScene::activeScene() || !row || !progress().canStartAfresh() ||
        GiftRushEventManager::Instance().getCurrentStep() != 0) {
        return nullptr;
    }
    const auto lesson = makeRef<Tutorial_GiftRush>();
    lesson->startTutorial(*map, popUp, *row);
    return lesson;
}

void Tutorial_GiftRush::startTutorial(GameScene& chooseLevelScene, GiftRushMainPopUp& popUp,
                                      GiftRushOneGiftRow& oneRowItem) {
    chooseLevelScene_ = &chooseLevelScene;
    popUp_ = &popUp;
    oneRowItem_ = &oneRowItem;
    progress().markAsStarted();
    blockGUI_.blockLayer(chooseLevelScene.sceneObject());
    blockGUI_.blockLayer(popUp.sceneObject());
    // The row is exempted after the pop-up that contains it is blocked, which leaves its buttons
    // open to presses.
    blockGUI_.ignoreLayer(oneRowItem.sceneObject());
    progress().setProgressId(1);

    const Vec2 rowCenter = oneRowItem.sceneObject().worldPosition();
    const Vec2 freeButton = oneRowItem.freeGiftButton().sceneObject().worldPosition();
    TutorialConfig config;
    config.textBlockDesign = TutorialTextBlockDesign::NoContinueButtonRight;
    config.skipButtonPosition = SkipButtonPosition::Right;
    // Halfway between the play button and the free button: with heights of -800 and 200 the girl
    // stands at -300.
    config.customGirlY = (screenHeightAt(PLAY_BUTTON_HEIGHT) + freeButton.y) / 2;
    config.tutorialArrow = TutorialArrowConfig::arrow(rowCenter, TutorialArrowConfig::BELOW,
                                                      ARROW_DISTANCE, ARROW_SIZE);
    config.additionalDepth = 1;
    addOverlay(
        createCircleOverlayStatic(popUp, Translation::_("You can claim your reward for free!"),
                                  CircleConfig::createOval(rowCenter, HIGHLIGHT_RADIUS), config))
        .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
    oneRowItem.signalOnGetGiftButtonClick.AddListener(this, [this](int) { passed(); });
    // A pop-up hidden by its countdown must not leave the map held back.
    popUp.signalOnHide.AddListener(this, [this] {
        // The pop-up also hides after a lesson that was passed or skipped, and that one must not
        // end twice.
        if (!ended()) {
            onEnd();
        }
    });
}

void Tutorial_GiftRush::onEndAdditionalAction() {
    // The row may already be gone with its pop-up, in which case there is no listener to remove.
    if (const Ref<GiftRushOneGiftRow> row = oneRowItem_.lock()) {
        row->signalOnGetGiftButtonClick.RemoveListener(this);
    }
    progress().markAsFinished();
}

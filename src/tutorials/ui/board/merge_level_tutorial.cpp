/*
 * Carries a board lesson from start to end and applies the limits it puts on the player's input.
 * start ties the lesson to the board's context and shows the first step; the end goes through
 * onEndAdditionalAction, which frees the screen, lets the lesson finish its tutorial and, unless
 * told otherwise, begins a new pass. The limits on cells, drops and panel buttons sit on shared
 * board objects, so holdsScreen_ records whether this lesson has set them.
 */
#include "tutorials/ui/board/merge_level_tutorial.h"

#include "app/scenes/pop_up.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board_scene/info/merge_info_panel.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/merge_user_input.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

MergeLevelTutorial::MergeLevelTutorial(MergeGameRunner& gameRunner,
                                       Ref<TutorialProgress> tutorialProgress)
    : gameRunner_(&gameRunner), logic_(MergeTutorialsLogic::of(gameRunner)),
      tutorialProgress_(std::move(tutorialProgress)) {}

MergeLevelTutorial::~MergeLevelTutorial() = default;

void MergeLevelTutorial::start() {
    // Runs when the board's context ends. A lesson still open is then abandoned; for one that has
    // ended, endAs does nothing.
    gameRunner_->context().registerSubscription({this, [this] { endAs(Ending::Abandoned); }});
    if (takesSlot()) {
        progress().markAsStarted();
    }
    onStart();
}

std::optional<MergeHintBuilder::Hint>
MergeLevelTutorial::getHintForItem(MergeGameRunner& gameRunner, const MergeItem& item) {
    return gameRunner.mergeMechanics().gameState.hintBuilder.getHint({}, {}, &item);
}

void MergeLevelTutorial::endTutorial() {
    endAs(Ending::Quiet);
}

// The reason is stored before onEnd, because onEndAdditionalAction reads it. A lesson that ends by
// another way keeps the default, WithNewPass.
void MergeLevelTutorial::endAs(Ending ending) {
    if (!ended()) {
        ending_ = ending;
        onEnd();
    }
}

void MergeLevelTutorial::onEndAdditionalAction() {
    if (ending_ == Ending::Abandoned) {
        // The board is closing, so its scene, panel and input handler are left alone. The logic's
        // hold and the tutorial's slot are given back, and actionsOnEnd does not run.
        logic_->releaseScreenOf(progress());
        progress().abandon();
    } else {
        releaseScreen();
        actionsOnEnd();
    }
    // The new pass comes before the subscriptions end: the second generator hint finishes its
    // tutorial only when it hears that pass begin, and would otherwise be started by it for ever.
    if (ending_ == Ending::WithNewPass) {
        gameRunner_->startTutorials();
    }
    context_.unsubscribeAll();
}

// The lesson does not end at the click: it drops its subscriptions and its hold, then waits for a
// pop-up to open. That listener removes itself at the first pop-up, so the closing of a later one
// is not tied to this tutorial.
void MergeLevelTutorial::handOverOnClick(GGButton& button) {
    const auto onOpened = [this](const Ref<PopUp>& popUp) {
        scene().signalOnPopUpOpened.RemoveListener(this);
        popUp->signalOnHide.AddListener(this, [this] { progress().cancelStart(); });
    };
    onClick(button, [this, &button, onOpened] {
        button.signalOnClick().RemoveListener(this);
        context_.unsubscribeAll();
        releaseScreen();
        scene().signalOnPopUpOpened.AddListener(this, onOpened);
    });
}

void MergeLevelTutorial::holdScreen() {
    holdsScreen_ = true;
    logic_->holdScreenFor(progress());
}

void MergeLevelTutorial::blockScene() {
    if (!ended()) {
        holdScreen();
        blockGUI_.blockLayer(scene().sceneObject());
        gameRunner_->inputHandler().allowSpecialDrop = false;
    }
}

void MergeLevelTutorial::blockSceneExcept(SceneObject& control) {
    if (!ended()) {
        blockScene();
        blockGUI_.ignoreLayer(control);
    }
}

void MergeLevelTutorial::blockSceneExceptBoard() {
    if (!ended()) {
        blockScene();
        scene().userInput().sceneObject().asWidget()->setInputEnabled(true);
    }
}

void MergeLevelTutorial::disablePanelButtons() {
    if (!ended()) {
        holdScreen();
        infoPanel().disableButtons();
    }
}

// An empty onlyClickPoints lets no cell through, while a reset one sets no limit, as after
// allowAllCells.
void MergeLevelTutorial::allowOnlyCells(std::vector<Point> points) {
    if (!ended()) {
        holdScreen();
        gameRunner_->inputHandler().onlyClickPoints = std::move(points);
    }
}

void MergeLevelTutorial::allowAllCells() {
    if (!ended()) {
        gameRunner_->inputHandler().onlyClickPoints.reset();
    }
}

// Can run twice, as after handOverOnClick and again at the end. The exchange clears the mark, so
// the second call does not touch cell limits, drops or panel buttons that another lesson may have
// set since.
void MergeLevelTutorial::releaseScreen() {
    hideOverlay();
    blockGUI_.unblockGUI();
    if (std::exchange(holdsScreen_, false)) {
        logic_->releaseScreenOf(progress());
        gameRunner_->inputHandler().onlyClickPoints.reset();
        gameRunner_->inputHandler().allowSpecialDrop = true;
        infoPanel().enableButtons();
    }
}

Tutorial& MergeLevelTutorial::showCircleOverlay(std::string_view text, const CircleConfig& circle,
                                                const TutorialConfig& config) {
    return addOverlay(createCircleOverlayStatic(scene(), text, circle, config));
}

// With a cell size of 80, a radius of 1.5 becomes 120. The circle follows the board's input
// object.
CircleConfig MergeLevelTutorial::circleAt(Vec2 center, float radius) const {
    CircleConfig circle = CircleConfig::createCircle(center, radius * cellSize());
    circle.follows = &scene().userInput().sceneObject();
    return circle;
}

CircleConfig MergeLevelTutorial::circleAround(SceneObject& target, float radius) const {
    return CircleConfig::around(target, radius * cellSize());
}

Vec2 MergeLevelTutorial::getPointPosition(TableUICoordinates point) const {
    return scene().mergeAnimation().tableRenderingInfo().tablePointToRealWorldSpace(point);
}

// Rows are counted upwards: for a cell in row 2 and three rows above, this is the height of row 5.
// No bound is checked, so the row may lie beyond the table.
float MergeLevelTutorial::heightOfRow(Point cell, int rowsAbove) const {
    return getPointPosition(Point{cell.x, cell.y + rowsAbove}).y;
}

float MergeLevelTutorial::cellSize() const {
    return scene().mergeAnimation().tableRenderingInfo().cellSize;
}

void MergeLevelTutorial::onClick(GGButton& button, CallbackVoid action) {
    button.signalOnClick().AddListener(this, [this, action] {
        // The button's own action may have ended the lesson during this very click.
        if (!ended()) {
            action();
        }
    });
}

MergeMechanics& MergeLevelTutorial::mechanics() const {
    return gameRunner_->mergeMechanics();
}

MergeLevelScene& MergeLevelTutorial::scene() const {
    return logic_->scene();
}

MergeInfoPanel& MergeLevelTutorial::infoPanel() const {
    return scene().mergeAnimation().infoPanel();
}

/*
 * Has the player select the item on targetCell_, sell it and undo the sale, with one window for
 * each stage. The sell button is listened to from the start, so a sale moves on to askToUndo
 * whichever window is up. Clicking undo passes the lesson, while selecting a different cell during
 * the first stage ends it.
 */
#include "tutorials/ui/board/sell_lesson.h"

#include "board/game/merge_mechanics.h"
#include "board_scene/info/merge_info_panel.h"

namespace {

std::string whySell() {
    return Translation::_("You can sell objects if there is no more place on the board.");
}

} // namespace

void MergeTutorial_SellButton::onStart() {
    blockSceneExceptBoard();
    // The sell and undo buttons sit on the info panel, so it has to be let through along with the
    // board.
    blockGUI_.ignoreLayer(infoPanel().sceneObject());
    disablePanelButtons();
    infoPanel().setAllowedButtons(MergeInfoPanel::ButtonSell | MergeInfoPanel::ButtonUndo);
    // A selected item can be sold before its button is pointed at.
    onClick(infoPanel().buttonSellButton(), [this] { askToUndo(); });
    askToSelect();
}

void MergeTutorial_SellButton::askToSelect() {
    const MergeCell* selected = mechanics().getSelectedCell();
    const Vec2 target = getPointPosition(targetCell_);
    TutorialConfig config{.customGirlY = heightOfRow(targetCell_, 3)};
    // If the item is selected already, the lesson does not wait for a selection: the cells are
    // closed and the window's continue click leads to askToSell. Otherwise only the target cell is
    // open and a tapping hand points at it.
    if (selected && selected->coordinates == targetCell_) {
        allowOnlyCells({});
    } else {
        allowOnlyCells({targetCell_});
        config.textBlockDesign = Design::NoContinueButton;
        config.tutorialArrow = Arrow::tappingHand(target);
        mechanics().signalOnCellSelected.subscribe(context_, [this](const MergeCell& cell) {
            if (cell.coordinates == targetCell_) {
                askToSell();
            } else {
                onEnd();
            }
        });
    }
    Tutorial& overlay = showCircleOverlay(whySell(), circleAt(target, 1.5f), config);
    overlay.signalContinueTutorialClick.AddListener(this, [this] { askToSell(); });
    overlay.signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}

void MergeTutorial_SellButton::askToSell() {
    pointAt(infoPanel().buttonSellButton(), whySell());
}

void MergeTutorial_SellButton::askToUndo() {
    onClick(infoPanel().buttonUndo(), [this] { passed(); });
    pointAt(infoPanel().buttonUndo(), Translation::_("You can also undo selling."));
}

void MergeTutorial_SellButton::pointAt(GGButton& button, std::string_view text) {
    // Drops the selection listener of the first stage. Left in place, it would end the lesson as
    // soon as another cell became selected.
    context_.unsubscribeAll();
    allowOnlyCells({});
    const Vec2 center = getCenterPosition(button.sceneObject());
    showCircleOverlay(text, circleAround(button.sceneObject(), 1.5f),
                      {.textBlockDesign = Design::NoContinueButton,
                       .tutorialArrow = Arrow::arrow(center, Arrow::ABOVE, 160, 180),
                       .skipButtonPosition = SkipButtonPosition::Left})
        .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}

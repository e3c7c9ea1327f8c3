/*
 * Decides whether the mixer lesson can start, and runs it in three steps: tap the star, read its
 * request, drag the wanted item onto it. The logic class looks for both cells and passes their
 * points to the lesson. Within the lesson step_ holds the step to show next, and nextStep hides
 * the old window and shows that one. The selection and move listeners are added once in onStart
 * and stay for the whole lesson, so they check the state before they act.
 */
#include "tutorials/ui/board/zovorozev_mixer_lesson.h"

#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/game/merge_mechanics.h"
#include "board/model/merge_cell_content.h"
#include "board/rules/merge_rules.h"
#include "catalog/items_list.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

namespace {

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialZovorozevMixer;
}

// Cells are whole numbers, so x is rounded: (1, 2) and (4, 5) give x = 5 / 2 = 2. The larger y is
// taken, which places the speaker relative to the upper of the two cells.
Point midpointOf(Point a, Point b) {
    return {(a.x + b.x) / 2, std::max(a.y, b.y), 0};
}

} // namespace

bool ZodidavidIvedaTutorialsLogic::showTutorial(MergeGameRunner& gameRunner) {
    return !TutorialManager::Instance().isTutorialActive() &&
           showTravelEventMixerTutorial(gameRunner);
}

bool ZodidavidIvedaTutorialsLogic::showTravelEventMixerTutorial(MergeGameRunner& gameRunner) {
    if (!progress().canStart()) {
        return false;
    }
    // Everything the lesson points at is looked up before it is created. If the mixer, its request
    // or a free item to feed it is not there, the result is false and the progress stays
    // untouched.
    const MergeCell* mixer =
        findCellWithItem(gameRunner, MergeTutorial_ZovorozevMixer::mixerItem());
    if (!mixer || mixer->content->requiredItems.empty()) {
        return false;
    }
    // Only the first requirement is taught, even if the mixer asks for several. It may have no
    // single item to look for, hence the null test below.
    const MergeItem* wanted = mixer->content->requiredItems.front().item();
    const MergeCell* requirement = wanted ? findCellWithItem(gameRunner, *wanted) : nullptr;
    if (!requirement) {
        return false;
    }
    makeRef<MergeTutorial_ZovorozevMixer>(gameRunner, mixer->coordinates, requirement->coordinates)
        ->start();
    return true;
}

const MergeCell* ZodidavidIvedaTutorialsLogic::findCellWithItem(MergeGameRunner& gameRunner,
                                                                const MergeItem& item) {
    const MergeRules& rules = gameRunner.mergeRules();
    // Items are compared by address, so the caller has to pass the catalog's own object and not a
    // copy of it.
    const std::vector<MergeCell*> cells =
        gameRunner.mergeMechanics().findCells([&rules, &item](const MergeCell& cell) {
            return !rules.isBlockedContent(cell) && !rules.isIgnoredCell(cell) &&
                   cell.item() == &item;
        });
    return cells.empty() ? nullptr : cells.front();
}

MergeTutorial_ZovorozevMixer::MergeTutorial_ZovorozevMixer(MergeGameRunner& gameRunner,
                                                           Point mixerCell, Point requirementCell)
    : MergeLevelTutorial(gameRunner, TutorialManager::Instance().TutorialZovorozevMixer),
      mixerCell_(mixerCell), requirementCell_(requirementCell) {}

const MergeItem& MergeTutorial_ZovorozevMixer::mixerItem() {
    return *ItemsList::Instance().getItem("zovorozev-event-mixer", 0);
}

void MergeTutorial_ZovorozevMixer::onStart() {
    // The progress is moved on before the first window appears.
    progress().setProgressId(1);
    blockSceneExceptBoard();
    disablePanelButtons();
    mechanics().signalOnCellSelected.subscribe(
        context_, [this](const MergeCell& cell) { onCellSelected(cell); });
    logic().signalOnMoveEnd.subscribe(context_, [this] { onMoveEnd(); });
    // Clears the board's current hint, which could draw the eye away from the star.
    mechanics().gameState.setHint(std::nullopt);
    nextStep();
}

void MergeTutorial_ZovorozevMixer::nextStep() {
    if (!ended()) {
        hideOverlay();
    }
    // The first two steps set step_ to their successor as soon as they are shown. The last leaves
    // it alone, because the lesson then ends through onMoveEnd.
    switch (step_) {
    case Step::TapMixer:
        return askToTapMixer();
    case Step::ReadRequest:
        return showRequest();
    case Step::FeedMixer:
        return askToFeedMixer();
    }
}

void MergeTutorial_ZovorozevMixer::askToTapMixer() {
    // Dragging is off so that the star can only be tapped, not moved away from under the
    // spotlight. The next selection turns it on again.
    gameRunner().inputHandler().allowDrag = false;
    step_ = Step::ReadRequest;
    allowOnlyCells({mixerCell_});
    const Vec2 mixer = getPointPosition(mixerCell_);
    TutorialConfig config{.hintPosition = TutorialHintPosition::Top,
                          .customGirlY = heightOfRow(mixerCell_, 3),
                          .tutorialArrow = Arrow::tappingHand(mixer),
                          .showSkip = false};
    config.textBlockDesign = Design::NoContinueButton;
    showCircleOverlay(Translation::_("Drop the needed numbers on star to produce new items"),
                      circleAt(mixer, 1.5f), config);
}

void MergeTutorial_ZovorozevMixer::onCellSelected(const MergeCell& cell) {
    gameRunner().inputHandler().allowDrag = true;
    // ReadRequest is the state while the tap window is up. Once the request is shown, step_ is
    // FeedMixer, so selecting the star again does not skip ahead.
    if (step_ == Step::ReadRequest && cell.item() == &mixerItem()) {
        nextStep();
    }
}

void MergeTutorial_ZovorozevMixer::showRequest() {
    step_ = Step::FeedMixer;
    // No cell is open while the request is read; the continue button is the way on.
    allowOnlyCells({});
    TutorialConfig config{.animateContinueButton = true,
                          .hintPosition = TutorialHintPosition::Top,
                          .customGirlY = heightOfRow(mixerCell_, 5),
                          .showSkip = false};
    config.textBlockDesign = Design::WithContinueButtonRight;
    // A copy is moved up one row, so a mixer at (3, 4) has its circle centred on (3, 5), and
    // mixerCell_ keeps its value.
    Point above = mixerCell_;
    above.y += 1;
    showCircleOverlay(Translation::_("The info panel will display the required item"),
                      circleAt(getPointPosition(above), 2), config)
        .signalContinueTutorialClick.AddListener(this, [this] { nextStep(); });
}

void MergeTutorial_ZovorozevMixer::askToFeedMixer() {
    // step_ cannot tell this stage from the one before, as it is FeedMixer already while the
    // request is being read. This flag marks that a finished move may now count as feeding.
    isFeeding_ = true;
    allowOnlyCells({requirementCell_, mixerCell_});
    const Vec2 from = getPointPosition(requirementCell_);
    const Vec2 to = getPointPosition(mixerCell_);
    TutorialConfig config{.hintPosition = TutorialHintPosition::Top,
                          .customGirlY = heightOfRow(midpointOf(requirementCell_, mixerCell_), 3),
                          .tutorialArrow = Arrow::draggingHand(from, to),
                          .showSkip = false};
    config.textBlockDesign = Design::NoContinueButton;
    showCircleOverlay(Translation::_("Let’s use numbers to produce event items"),
                      circleAt((from + to) / 2, 2), config);
}

void MergeTutorial_ZovorozevMixer::onMoveEnd() {
    if (ended()) {
        return;
    }
    // A move that ends before the feeding stage cannot pass the lesson; it only has the hint
    // cleared again.
    if (!isFeeding_) {
        mechanics().gameState.setHint(std::nullopt);
        return;
    }
    // The mixer is searched for anew after each move instead of being read from mixerCell_, as a
    // drag may have put it on another cell.
    const MergeCell* mixer =
        ZodidavidIvedaTutorialsLogic::findCellWithItem(gameRunner(), mixerItem());
    // A move that leaves the request incomplete changes nothing, and the window stays up. If two
    // items are wanted, the first one dropped does not yet pass the lesson.
    if (mixer &&
        MergeItemRequirementExtensions::isRequirementComplete(mixer->content->requiredItems)) {
        passed();
    }
}

void MergeTutorial_ZovorozevMixer::actionsOnEnd() {
    // The lesson can end before any cell is selected, with dragging still off, so it is restored
    // here as well.
    gameRunner().inputHandler().allowDrag = true;
    progress().markAsFinished();
}

/*
 * Shows a single spotlight with a tapping hand on the mixer's cell and waits for a selected cell
 * or a skip, both of which end in `finish`. `canStart` is asked before the lesson is built, and
 * `onStart` then locks dragging and the other cells. `actionsOnEnd` gives dragging back and
 * records the tutorial as finished.
 */
#include "tutorials/ui/board/christmas_mixer_lesson.h"

#include "app/events/christmas_event_time.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/game/merge_mechanics.h"
#include "catalog/items_list.h"
#include "framework/patterns/provided.h"
#include "tutorials/tutorial_manager.h"

MergeTutorial_ChristmasMixer::MergeTutorial_ChristmasMixer(MergeGameRunner& gameRunner,
                                                           Point mixerCell)
    : MergeLevelTutorial(gameRunner, TutorialManager::Instance().TutorialChristmasMixer),
      mixerCell_(mixerCell) {}

const MergeItem& MergeTutorial_ChristmasMixer::christmasMixer() {
    return *ItemsList::Instance().getItem("christmas-mixer", 0);
}

bool MergeTutorial_ChristmasMixer::canStart(MergeGameRunner& gameRunner) {
    const TutorialProgress& tutorial = *TutorialManager::Instance().TutorialChristmasMixer;
    // The step stays at 1 once `onStart` has run, so the hint is not offered twice in a session.
    // As a hint it does not ask whether a blocking tutorial holds the slot.
    if (!tutorial.canStartAfresh()) {
        return false;
    }
    const IChristmasEventTime& event = Provided<IChristmasEventTime>::get();
    return event.isEventActive() && event.isInitialRewardObtained() &&
           gameRunner.mergeMechanics().getActiveMixerGenerator(christmasMixer());
}

void MergeTutorial_ChristmasMixer::onStart() {
    progress().setProgressId(1);
    blockSceneExceptBoard();
    disablePanelButtons();
    mechanics().signalOnCellSelected.subscribe(context_, [this](const MergeCell&) { finish(); });

    // The flag belongs to the board's input handler, not to the lesson, so it must be set back in
    // `actionsOnEnd` or dragging would stay off.
    gameRunner().inputHandler().allowDrag = false;
    allowOnlyCells({mixerCell_});
    const Vec2 mixer = getPointPosition(mixerCell_);
    TutorialConfig config{.hintPosition = TutorialHintPosition::Top,
                          .customGirlY = heightOfRow(mixerCell_, 3),
                          .tutorialArrow = Arrow::tappingHand(mixer)};
    config.textBlockDesign = Design::NoContinueButton;
    showCircleOverlay(Translation::_("Move the desired items and get candies."),
                      circleAt(mixer, 1.5f), config)
        .signalSkipTutorialClick.AddListener(this, [this] { finish(); });
}

void MergeTutorial_ChristmasMixer::finish() {
    passed();
}

void MergeTutorial_ChristmasMixer::actionsOnEnd() {
    gameRunner().inputHandler().allowDrag = true;
    progress().markAsFinished();
}

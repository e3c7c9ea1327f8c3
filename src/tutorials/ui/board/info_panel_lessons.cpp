/*
 * Starts short lessons from the info panel, in which a speed-up or a bubble is made free and the
 * player is led to its button. The public functions go through tryLesson, which checks that a
 * lesson may run now and that a cell is selected. A lesson sets the panel's free flag in onStart,
 * moves on through click callbacks, and takes the flag back in actionsOnEnd. The speed-up and
 * chest lessons also watch the panel's layout, because a timer can run out without a click.
 */
#include "tutorials/ui/board/info_panel_lessons.h"

#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/tables/merge_table_features.h"
#include "board_scene/info/merge_info_panel.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/board/merge_level_tutorial.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

namespace {

/// From the middle of a button of the panel, so that the arrow bobs clear of the caption or the
/// timer above it.
constexpr float ARROW_DISTANCE = 210;

/// A lesson about the selected item and the buttons that the info panel has for it.
class PanelLesson : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;

protected:
    // Blocks the whole scene, so the overlay's continue button is what leads on to onContinue. A
    // cell must be selected, since the result is dereferenced here; tryLesson checks that before a
    // lesson is made.
    void showSelectedItem(std::string_view text, CallbackVoid onContinue) {
        const Point cell = mechanics().getSelectedCell()->coordinates;
        blockScene();
        allowOnlyCells({});
        showCircleOverlay(text, circleAt(getPointPosition(cell), 1.5f),
                          {.customGirlY = heightOfRow(cell, 3),
                           .textBlockDesign = Design::WithContinueButtonRight,
                           .showSkip = false})
            .signalContinueTutorialClick.AddListener(this, std::move(onContinue));
    }

    // Leaves this one button usable and no cell. onPressed is dropped if the button's own action
    // has already ended the lesson. The overlay is returned so that a caller can listen for its
    // skip button, as askToUnlock does.
    Tutorial& askToPress(GGButton& button, std::string_view text, float radius, bool showSkip,
                         CallbackVoid onPressed) {
        SceneObject& target = button.sceneObject();
        blockSceneExcept(target);
        allowOnlyCells({});
        onClick(button, std::move(onPressed));
        return showCircleOverlay(
            text, circleAround(target, radius),
            {.textBlockDesign = Design::NoContinueButtonRight,
             .tutorialArrow = Arrow::arrow(getCenterPosition(target), Arrow::ABOVE, ARROW_DISTANCE),
             .showSkip = showSkip,
             .skipButtonPosition = SkipButtonPosition::Left});
    }
};

/// One that ends in a free speed-up, or when the timer runs out by itself.
class FreeSpeedUpLesson : public PanelLesson {
public:
    using PanelLesson::PanelLesson;

protected:
    virtual void showFirstStep() = 0;

    void askToSpeedUp(std::string_view text, float radius) {
        askToPress(infoPanel().buttonSpeedUpCrystals(), text, radius, false, [this] { passed(); });
    }

private:
    void onStart() final {
        infoPanel().setNextSpeedUpFree(true);
        // The layout showing now is skipped, as only a later change can tell that the timer is
        // over. Subscribing before the first step keeps a change from being missed while the
        // player reads it.
        infoPanel().layoutSubject().subscribe(
            context_, [this](ActionsLayout layout) { onSpeedUpLayoutChanged(layout); },
            SKIP_INITIAL);
        showFirstStep();
    }

    void onSpeedUpLayoutChanged(ActionsLayout layout) {
        using enum ActionsLayout;
        // OpenChest is among these because the chest lesson begins there, before a timer runs.
        // Another layout passes the lesson, so that a player whose timer has run out is not left
        // in front of a button that no longer applies.
        if (layout != SpeedUpCrystalsTimer && layout != SpeedUpCrystalsRewarded &&
            layout != SpeedUpFree && layout != OpenChest) {
            passed();
        }
    }

    // Runs whether the player pressed the button or the timer ran out first, so an unused free
    // speed-up is not left over for later.
    void actionsOnEnd() final {
        infoPanel().setNextSpeedUpFree(false);
        progress().markAsFinished();
    }
};

class MergeTutorial_SpeedUp final : public FreeSpeedUpLesson {
public:
    using FreeSpeedUpLesson::FreeSpeedUpLesson;

private:
    void showFirstStep() override {
        showSelectedItem(Translation::_("The Generator is empty. Let's speed it up."), [this] {
            askToSpeedUp(Translation::_("The generator is out of items. Let's speed it up."), 1.5f);
        });
    }
};

class MergeTutorial_OpenChest final : public FreeSpeedUpLesson {
public:
    using FreeSpeedUpLesson::FreeSpeedUpLesson;

private:
    static constexpr float RADIUS = 1.3f;

    // The second step is set up by the click on the first button. Both use the same radius, and
    // the change from OpenChest to a speed-up layout does not end the lesson.
    void showFirstStep() override {
        const auto onOpened = [this] {
            askToSpeedUp(Translation::_("Opening chest takes time. Let's speed it up!"), RADIUS);
        };
        askToPress(infoPanel().buttonOpenChest(),
                   Translation::_("Let's open the chest to see what's inside."), RADIUS, false,
                   onOpened);
    }
};

class MergeTutorial_BubbleUnlock final : public PanelLesson {
public:
    using PanelLesson::PanelLesson;

private:
    // The panel's buttons are off while the explanation is read, so that the unlock cannot be
    // pressed before askToUnlock. The bubble's timer stands still for the lesson and is resumed in
    // actionsOnEnd.
    void onStart() override {
        disablePanelButtons();
        infoPanel().setNextBubbleUnlockFree(true);
        showSelectedItem(
            Translation::_("You can get this item for FREE by watching a video or buy it out."),
            [this] { askToUnlock(); });
        gameRunner().inputHandler().performBubbleAction(MergeBubbleAction::PauseTimer);
    }

    void askToUnlock() {
        // The button to be pressed is among those that onStart has switched off, so they must come
        // back on first.
        infoPanel().enableButtons();
        askToPress(infoPanel().buttonSpeedUpCrystals(),
                   Translation::_("Let's unlock this bubble for FREE."), 1.5f, true,
                   [this] { passed(); })
            .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
    }

    void actionsOnEnd() override {
        progress().markAsFinished();
        infoPanel().setNextBubbleUnlockFree(false);
        gameRunner().inputHandler().performBubbleAction(MergeBubbleAction::ResumeTimer);
    }
};

// The checks come before anything is changed, so a refused attempt leaves the tutorial as it was.
// The logic and the selected cell are needed later without a further check: the lesson reaches its
// scene through the one, and showSelectedItem reads the other.
template <class Lesson>
void tryLesson(MergeGameRunner& gameRunner, const Ref<TutorialProgress>& tutorial) {
    if (gameRunner.features().mainTutorials && !TutorialManager::Instance().isTutorialActive() &&
        tutorial->canStartAfresh() && MergeTutorialsLogic::of(gameRunner) &&
        gameRunner.mergeMechanics().getSelectedCell()) {
        tutorial->setProgressId(1);
        // An arrow left by a board hint would compete with the lesson's own.
        gameRunner.animationsLogic().hideTutorialArrow();
        makeRef<Lesson>(gameRunner, tutorial)->start();
    }
}

} // namespace

// Without a selected item, or with one that does not produce from energy, nothing happens and the
// tutorial stays due.
void InfoPanelLessons::trySpeedUp(MergeGameRunner& gameRunner) {
    const MergeItem* item = gameRunner.mergeMechanics().getCurrentItem();
    if (item && item->productionMode == MergeItem::ProductionMode::EnergyProduction) {
        tryLesson<MergeTutorial_SpeedUp>(gameRunner,
                                         TutorialManager::Instance().TutorialSpeedUpItem);
    }
}

void InfoPanelLessons::tryOpenChest(MergeGameRunner& gameRunner) {
    tryLesson<MergeTutorial_OpenChest>(gameRunner, TutorialManager::Instance().TutorialOpenChest);
}

void InfoPanelLessons::tryBubbleUnlock(MergeGameRunner& gameRunner) {
    tryLesson<MergeTutorial_BubbleUnlock>(gameRunner,
                                          TutorialManager::Instance().TutorialBubbleUnlock);
}

/*
 * Leads the player through handing in the first board tasks and then to the coin counter. The
 * board task lessons find their widget through `PlayerStanding::readyBoardTask`, and pass at once
 * when there is none to point at. The first two tasks share a blocking lesson of two screens, the
 * third has only an arrow, and the map task lesson locks everything but the coins. What a lesson
 * changes on the scene's own widgets, the arrow or the heroes' opacity, is undone in its
 * `actionsOnEnd`.
 */
#include "tutorials/ui/board/first_task_lessons.h"

#include "analytics/first_session.h"
#include "board/game/merge_game_runner.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/tasks/board_task_hero_viewer.h"
#include "board_scene/tasks/hero_single_task_widget.h"
#include "board_scene/tasks/tasks_view.h"
#include "board_scene/top_panel.h"
#include "platform/base/main_loop.h"
#include "tutorials/player_standing.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

using namespace FirstSessionEvent;

namespace {

// Null means that no main line task is ready or that the view has no widget for it.
IBoardSingleTaskWidget* widgetOfReadyTask(const MergeLevelScene& scene) {
    const Ref<IBoardTask> task = PlayerStanding::readyBoardTask();
    return task ? scene.tasksView().getWidget(*task) : nullptr;
}

} // namespace

void MergeTutorial_FirstBoardTask::onStart() {
    blockScene();
    disablePanelButtons();
    // An empty list allows no cell at all, so the board is locked for the whole lesson.
    allowOnlyCells({});
    // One class serves both tasks; `isFirstTask_` chooses only the reported events and the text.
    FirstSession::logFirstSessionStep(isFirstTask_ ? FirstTask_TutorialStarted
                                                   : SecondTask_TutorialStarted);
    showItem();
}

void MergeTutorial_FirstBoardTask::showItem() {
    const Ref<IBoardTask> task = PlayerStanding::readyBoardTask();
    // Without a task the list stays empty, so a missing task and a missing item take the same
    // path. `showCompleteButton` then sorts them out: it passes if there is no widget either.
    const auto items = task ? gameRunner().mergeTableController().findItems(task->mergeItems())
                            : IMergeTableController::Locations();
    if (items.empty()) {
        showCompleteButton();
        return;
    }
    const Point cell = items.front().coordinates;
    showCircleOverlay(Translation::_("Nice job! You have created an item we need!"),
                      circleAt(getPointPosition(cell), 1.5f),
                      {.animateContinueButton = true,
                       .customGirlY = heightOfRow(cell, 4),
                       .textBlockDesign = Design::WithContinueButtonRight,
                       .showSkip = false})
        .signalContinueTutorialClick.AddListener(this, [this] { showCompleteButton(); });
}

void MergeTutorial_FirstBoardTask::showCompleteButton() {
    // Looked up anew, not handed over from `showItem`, because the player may take any time to
    // press the continue button in between.
    const IBoardSingleTaskWidget* widget = widgetOfReadyTask(scene());
    if (!widget) {
        passed();
        return;
    }
    // Replaces the full block from `onStart` with one that leaves this task's overlay open.
    blockSceneExcept(*widget->completeOverlay());
    onClick(*widget->completeButton(), [this] { passed(); });

    SceneObject& button = widget->completeButton()->sceneObject();
    showCircleOverlay(isFirstTask_
                          ? Translation::_("Now we have what we need to continue our facelift.")
                          : Translation::_("Now we can finish one more task."),
                      circleAround(button, 3),
                      {.textBlockDesign = Design::NoContinueButtonRight,
                       .tutorialArrow = Arrow::arrow(getCenterPosition(button), Arrow::RIGHT, 200),
                       .showSkip = false});
}

void MergeTutorial_FirstBoardTask::actionsOnEnd() {
    progress().markAsFinished();
    FirstSession::logFirstSessionStep(isFirstTask_ ? FirstTask_TutorialFinished
                                                   : SecondTask_TutorialFinished);
}

void MergeTutorial_ThirdBoardTaskHint::onStart() {
    // The cast gives null for a missing widget and also for one of another kind, and the hint
    // passes in both cases.
    taskWidget_ = dynamic_cast<HeroSingleTaskWidget*>(widgetOfReadyTask(scene()));
    if (!taskWidget_) {
        passed();
        return;
    }
    taskWidget_->setActiveTutorialArrow(true);
    onClick(*taskWidget_->completeButton(), [this] { passed(); });
    logic().signalOnItemMerged.subscribe(context_, [this] {
        // Counts before comparing, so the lesson passes on the merge that reaches the limit: with
        // a limit of 3, that is the third.
        if (++mergesAfterTaskReadyToFinish_ >= MAX_MERGES) {
            passed();
        }
    });
}

void MergeTutorial_ThirdBoardTaskHint::actionsOnEnd() {
    // The widget is null when `onStart` found nothing to point at; the tutorial is marked as
    // finished even so.
    if (taskWidget_) {
        taskWidget_->setActiveTutorialArrow(false);
    }
    progress().markAsFinished();
}

void MergeTutorial_FirstMapTask::onStart() {
    IPrizeDestination& coins = *scene().topPanel().coins();
    SceneObject& button = coins.button()->gameObject();
    blockSceneExcept(button);
    disablePanelButtons();
    allowOnlyCells({});
    // The lesson is used again after later tasks, but its start is reported only while no task is
    // done.
    if (doneTasksCount_ == 0) {
        FirstSession::logFirstSessionStep(MapTask_TutorialStarted);
    }
    coins.button()->signalOnClick().AddListener(this, [this, &coins] {
        // The counter ignores a tap while coins are still flying to it.
        if (!coins.isRequested()) {
            passed();
        }
    });
    const Arrow arrow = Arrow::arrow(getCenterPosition(button), Arrow::BELOW, 230, 250);
    showCircleOverlay(text(), circleAround(button, 2),
                      {.textBlockDesign = Design::NoContinueButtonRight,
                       .tutorialArrow = arrow,
                       .showSkip = false});
    // One rectangle around both the arrow and the button. If the arrow spans x from 80 to 120 and
    // the button from 110 to 200, it spans 80 to 200.
    const Rect pointedAt = Rect::around(arrow.arrowPosition, {arrow.arrowSize, arrow.arrowSize})
                               .united(button.asWidget()->worldRect());
    // Not awaited, so `onStart` returns while the check goes on beside the lesson.
    keepAsideFrom(pointedAt);
}

// The rectangle is taken by value, since a coroutine keeps its own copy of such a parameter and
// the caller's local is gone after the first wait.
Task<void> MergeTutorial_FirstMapTask::keepAsideFrom(Rect area) {
    // The next task's hero comes in after the lesson has begun, while the coins still fly.
    const Weak<TasksView> tasks(&scene().tasksView());
    // Both conditions are tested again after each frame, as the lesson may end or the view may go
    // during the wait.
    while (!ended() && tasks) {
        stepAsideFrom(*tasks, area);
        co_await nextFrame();
    }
}

void MergeTutorial_FirstMapTask::stepAsideFrom(TasksView& tasks, Rect area) {
    // The task heroes stand right under the coins, and would stand in the arrow's way.
    for (BoardTaskHeroViewer* hero : tasks.sceneObject().findAll<BoardTaskHeroViewer>()) {
        const Widget* figure = hero->sceneObject().asWidget();
        // A hero at opacity 0 is passed over. So one hidden in an earlier frame is not listed
        // twice, and one that was invisible anyway is not made visible at the end.
        if (figure && figure->worldRect().overlaps(area) && hero->sceneObject().alpha() > 0) {
            hero->sceneObject().setAlpha(0);
            heroesAside_.emplace_back(&hero->sceneObject());
        }
    }
}

void MergeTutorial_FirstMapTask::actionsOnEnd() {
    for (const Weak<SceneObject>& hero : heroesAside_) {
        // The references are weak because a hero may have left the scene since it was hidden.
        if (hero) {
            hero->setAlpha(1);
        }
    }
    heroesAside_.clear();
    MergeLevelTutorial::actionsOnEnd();
}

std::string MergeTutorial_FirstMapTask::text() const {
    // The count is of tasks already done, so 0 belongs to the first lesson, and from 2 on the text
    // stays the same.
    switch (doneTasksCount_) {
    case 0:
        return Translation::_("Nice job! Now we have enough money to start a facelift!");
    case 1:
        return Translation::_("You did an excellent job! Let's continue our facelift!");
    default:
        return Translation::_("Great! Keep it up, and soon our nominee will be satisfied!");
    }
}

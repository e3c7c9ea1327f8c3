/*
 * Runs lessons that block the scene around one control, lay a circle with text and a pointer over
 * it, and end on a click or a skip. The cloud and info button lessons do all of this at once in
 * onStart. The task lesson has to wait for its card first, so it goes from onStart through the
 * coroutine bringIntoView to pointAtItem. Its widget is held weakly and may vanish during a wait,
 * which ends the lesson.
 */
#include "tutorials/ui/board/pointing_lessons.h"

#include "board_scene/info/merge_info_panel.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/tasks/board_task_requirements_viewer.h"
#include "board_scene/tasks/tasks_view.h"
#include "platform/base/main_loop.h"

namespace {

constexpr float TASK_SCROLL_STRENGTH = 12;

} // namespace

MergeTutorial_Cloud::MergeTutorial_Cloud(MergeGameRunner& gameRunner,
                                         Ref<TutorialProgress> tutorial, GGButton& cloudWidget)
    : MergeLevelTutorial(gameRunner, std::move(tutorial)), cloudWidget_(&cloudWidget) {}

void MergeTutorial_Cloud::onStart() {
    SceneObject& cloud = cloudWidget_->sceneObject();
    blockSceneExcept(cloud);
    onClick(*cloudWidget_, [this] { endTutorial(); });
    showCircleOverlay(
        Translation::_(
            "You have reached a new experience level. You can unlock extra area on the board."),
        circleAround(cloud, 2),
        {.textBlockDesign = Design::NoContinueButton,
         .tutorialArrow = Arrow::arrow(getCenterPosition(cloud), Arrow::ABOVE, 220)})
        .signalSkipTutorialClick.AddListener(this, [this] { endTutorial(); });
}

void MergeTutorial_InfoButton::onStart() {
    // Like the cloud lesson, this one does not override actionsOnEnd, so what its end does to the
    // progress is left to MergeLevelTutorial.
    SceneObject& button = infoPanel().infoButton().sceneObject();
    blockSceneExcept(button);
    infoPanel().infoButton().signalOnClick.AddListener(this, [this] { endTutorial(); });
    showCircleOverlay(Translation::_("You can check what this item generates and where to get it."),
                      circleAround(button, 1.5f),
                      {.textBlockDesign = Design::NoContinueButton,
                       .tutorialArrow = Arrow::arrow(getCenterPosition(button), Arrow::ABOVE, 170),
                       .skipButtonPosition = SkipButtonPosition::RightAbovePanel})
        .signalSkipTutorialClick.AddListener(this, [this] { endTutorial(); });
}

MergeTutorial_TaskInfoButton::MergeTutorial_TaskInfoButton(MergeGameRunner& gameRunner,
                                                           Ref<TutorialProgress> tutorial,
                                                           IBoardSingleTaskWidget& widget)
    : MergeLevelTutorial(gameRunner, std::move(tutorial)), widget_(&widget) {}

void MergeTutorial_TaskInfoButton::onStart() {
    // Blocks everything before the first wait; otherwise the player could act on the board while
    // the card grows and scrolls.
    blockScene();
    bringIntoView();
}

Task<void> MergeTutorial_TaskInfoButton::bringIntoView() {
    // A new task's widget grows first, and only then has its place in the strip.
    while (!ended() && widget_ && widget_->sceneObject().scale() != Vec2{1, 1}) {
        co_await nextFrame();
    }
    // Checked anew after each co_await, since the lesson may have ended or the widget gone in the
    // meantime.
    if (!ended() && widget_) {
        co_await scene().tasksView().centerScrollOnTask(widget_->task(), TASK_SCROLL_STRENGTH);
    }
    if (!ended() && widget_) {
        pointAtItem();
    } else {
        endTutorial();
    }
}

void MergeTutorial_TaskInfoButton::pointAtItem() {
    // The whole row of requirements stays clickable, while the circle and the hand mark the first
    // info button found in it. Both lookups are dereferenced at once, so the card must have a
    // viewer with at least one such button.
    SceneObject& items =
        widget_->sceneObject().findInChildren<BoardTaskRequirementsViewer>()->sceneObject();
    SceneObject& item = items.findInChildren<MergeItemInfoButton>()->sceneObject();
    // Comes after the centring and before the overlay: the circle and the hand are placed from the
    // item's current position, and a scroll would move it from under them.
    scene().tasksView().setTasksViewScrollEnable(false);
    blockSceneExcept(items);
    widget_->onInfoClick()->AddListener(this, [this] { endTutorial(); });
    showCircleOverlay(
        Translation::_("Do you wonder how to create this item? Click its icon to find that out!"),
        circleAround(item, 1.9f),
        {.textBlockDesign = Design::NoContinueButton,
         .tutorialArrow = Arrow::tappingHand(getCenterPosition(item))})
        .signalSkipTutorialClick.AddListener(this, [this] { endTutorial(); });
}

void MergeTutorial_TaskInfoButton::actionsOnEnd() {
    // Undoes the switch-off in pointAtItem; without it the strip of tasks would stay fixed after
    // the lesson.
    scene().tasksView().setTasksViewScrollEnable(true);
    progress().markAsFinished();
}

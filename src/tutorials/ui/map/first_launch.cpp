/*
 * Chooses what the game loads at its start. A new player gets the map with a welcome dialog and
 * then the first board; one who has seen the dialog but not finished the first map task goes
 * straight to the board. On the map the steps are chained by callbacks: the notice about lost
 * progress, the dialog, then openFirstLevel.
 */
#include "tutorials/ui/map/first_launch.h"

#include "analytics/first_session.h"
#include "app/scenes/map_scene.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/merge_level_scene.h"
#include "core/loading/loading_task_v2.h"
#include "core/timer/each_second.h"
#include "popups/ui/prompt_routes.h"
#include "tutorials/tutorial_manager.h"
#include "world/content/world_holder.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"

namespace FirstLaunch {
namespace {

constexpr const char* WELCOME_SCRIPT = "tutorial-first-game-launch";

void showWelcomeDialog(MapScene& scene, const CallbackVoid& callback) {
    const Ref<SerCustomTask> script = WorldHolder::Instance().getCustomTask(
        scene.worldRenderer().episodeInfo()->episodeId(), WELCOME_SCRIPT);
    // An episode without the script must not stop the launch, so the callback runs at once and the
    // first level opens without a dialog.
    if (!script) {
        callback();
        return;
    }
    FirstSession::logFirstSessionStep(FirstSessionEvent::InitialDialog_DialogStart);
    const auto onPlayed = [callback] {
        FirstSession::logFirstSessionStep(FirstSessionEvent::InitialDialog_DialogFinished);
        callback();
    };
    // The script and the callback are captured by value because this function has returned by the
    // time the next frame comes.
    EachSecond::onNextFrame(weakly(&scene, [&scene, script, onPlayed] {
        scene.tasksActionViewer().showTaskActions(script, onPlayed);
    }));
}

void openFirstLevel() {
    FirstSession::logFirstSessionStep(FirstSessionEvent::MergeScene_StartLoading);
    // Marked before the board is opened, so a later start no longer takes the welcome branch.
    TutorialManager::Instance().TutorialWelcomeDialog->markAsFinished();
    TaskControllerExtensions::openMergeLevelScene(*TaskManager::Instance().mainTasks());
}

Ref<ILoadingTaskV2> onFirstLaunch() {
    MapScene::Params params;
    params.startWithHiddenUI = true;
    params.customRoute = [](MapScene& scene) {
        // A player whose progress the game could not keep is told before starting anew.
        const auto args = makeRef<MiniRouteParams>();
        // The dialog is passed on as the callback of the notice, so it waits until that route is
        // done.
        ProgressLossRoute::miniRoute(
            scene, *args, weakly(&scene, [&scene] { showWelcomeDialog(scene, openFirstLevel); }));
    };
    // redirectOnStart has already marked the tutorial as started. If the route is dropped, that
    // start is taken back.
    params.onCustomRouteDropped = [] {
        TutorialManager::Instance().TutorialWelcomeDialog->cancelStart();
    };
    return MapScene::getLoadingTask(params);
}

Ref<ILoadingTaskV2> openMergeLevelScene() {
    const Ref<WorldTaskController>& line = TaskManager::Instance().mainTasks();
    // The main line is passed twice in effect: its table controller supplies the board, and the
    // line itself goes along with it.
    return MergeLevelScene::getLoadingTask({line->tableController(), line});
}

} // namespace

Ref<ILoadingTaskV2> redirectOnStart() {
    const TutorialManager& tutorials = TutorialManager::Instance();
    if (tutorials.TutorialWelcomeDialog->canStart()) {
        // Marked right away, while the map's loading task is built later by the delayed call.
        tutorials.TutorialWelcomeDialog->markAsStarted();
        return LoadingTaskV2::createDelayed(&onFirstLaunch);
    }
    if (!tutorials.TutorialFirstMapTask->isFinished()) {
        return LoadingTaskV2::createDelayed(&openMergeLevelScene);
    }
    // Null means no redirect: both tutorials are behind the player, and the caller goes on with
    // its usual start.
    return nullptr;
}

} // namespace FirstLaunch

/*
 * Starts tasks and finds the scene in which their scripts play. A task that its controller cannot
 * finish yet gets a toast and a log entry instead of a start. Animations go through
 * executeOnTasksScene, which runs its callback at once when the right map is on show and otherwise
 * opens that map with the callback as its custom route. Custom animations never open a map: they
 * play only if a viewer exists already.
 */
#include "analytics/analytics_manager.h"
#include "app/scenes/map_scene.h"
#include "core/sound/sound_manager.h"
#include "world/content/episode_info.h"
#include "world/task_manager.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"
#include "world_view/task_popup/task_pop_up_scene.h"

void TaskManager::doTask(const ITaskController& controller, const ITask& task,
                         const CallbackVoid& finishTaskActions, std::string_view soundStartTask) {
    if (!controller.canFinishTask(task)) {
        showNotEnoughStarsPopUp(controller, task);
        return;
    }
    finishTaskActions();
    AnalyticsManager::Instance().logStartTask(task);
    SoundManager::playEffect(soundStartTask);
}

void TaskManager::showNotEnoughStarsPopUp(const ITaskController& controller, const ITask& task) {
    if (GameScene* scene = GameScene::activeScene()) {
        scene->showToast(task.toastIfCanNotFinishTask());
    }
    AnalyticsManager::Instance().logCantFinishTask(controller.analyticsEventInfo());
}

Task<void> TaskManager::startTaskAnimation(Ref<ITaskController> controller, Ref<ITask> task,
                                           CallbackSuccess callback) {
    // The callback learns whether the script played, and only then does done end the wait. If the
    // map's opening drops the route, done runs alone.
    return whenCalled([&](const Completion<>& done) {
        const auto end = [callback, done](bool wasPlayed) {
            callback(wasPlayed);
            done();
        };
        // The cast leaves script null for a task that is not a SerTask; that reports false, as a
        // null scene does.
        const auto play = [script = task.as<SerTask>(), end](MapScene* scene) {
            if (scene && script) {
                scene->tasksActionViewer().showTaskActions(script, [end] { end(true); });
            } else {
                end(false);
            }
        };
        executeOnTasksScene(*controller, task.get(), play, done);
    });
}

void TaskManager::startCustomTaskAnimation(const std::string& taskId,
                                           const CallbackSuccess& callback) {
    TasksActionViewer* player = TasksActionViewer::Instance();
    const Ref<SerCustomTask> script = mainTasks_->allTasks().getCustomTaskById(taskId);
    if (player && script) {
        player->showTaskActions(script, [callback] { callback(true); });
    } else {
        callback(false);
    }
}

void TaskManager::executeOnTasksScene(ITaskController& controller, const ITask* nextTaskAnimation,
                                      const MapCallback& callback, const CallbackVoid& onFailure) {
    MapScene* map = MapScene::active();
    // A controller without episodes leaves line null, and then any active map without a loading
    // error will do.
    const auto* line = dynamic_cast<const IEpisodeTaskController*>(&controller);
    const auto* task = dynamic_cast<const SerTask*>(nextTaskAnimation);
    // A map that failed to show its episode opens again, and tries the download once more.
    const bool isOnShow =
        map && !map->hasLoadingError() &&
        (!line || map->worldRenderer().episodeInfo() == line->currentEpisodeInfo());
    // Without a SerTask there is no map to open, so the callback gets whatever is active, perhaps
    // null or on another episode, and has to check it.
    if (isOnShow || !task) {
        callback(map);
        return;
    }
    ChooseLevelSceneParams args = createArgs(controller, *task, callback);
    args.onCustomRouteDropped = onFailure;
    args.forceDownloadEpisodeDependencies = map && map->hasLoadingError();
    if (line) {
        args.worldRenderingParams->episodeInfo = line->currentEpisodeInfo();
    }
    MapScene::openScene(std::move(args));
}

ChooseLevelSceneParams TaskManager::createArgs(ITaskController& controller, const SerTask& task,
                                               const MapCallback& callback) const {
    // The task controller is null in the arguments when the cast fails, so only a
    // WorldTaskController is passed on.
    return {.taskController = dynamic_cast<WorldTaskController*>(&controller),
            .worldRenderingParams = controller.getSceneRenderingParams(&task),
            .episodeTab = EpisodeTaskTypeExtensions::toEpisodeSceneTabType(task.episodeTaskType()),
            .customRoute = [callback](MapScene& scene) { callback(&scene); },
            .startWithHiddenUI = true};
}

void TaskManager::openTaskPopUp(const Ref<IMapTask>& selectedTask) {
    // With no active scene, or one that is no ITaskPopUpScene, the cast gives null and nothing
    // opens.
    if (auto* scene = dynamic_cast<ITaskPopUpScene*>(GameScene::activeScene())) {
        scene->openTasksPopUp(selectedTask);
    }
}

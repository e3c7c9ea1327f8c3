/*
 * Runs a task's script: play() records the task, prepares the scene, awaits the actions one after
 * the other and then puts the scene back. currentTask_ is both the busy flag and the task that the
 * steps work on, so it is set before the first step and cleared before the final callback.
 * showOneAction() maps an action to the task that carries it out. Whether the scene is still the
 * active one is asked between steps, and an interrupted script leaves without restoring the scene
 * or calling back.
 */
#include "world_view/script/tasks_action_viewer.h"

#include "app/scenes/game_scene.h"
#include "app/widgets/gg_button.h"
#include "backend/pending/api_pending_actions.h"
#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "popups/ui/interstitial_viewer.h"
#include "world/content/task_script_queries.h"
#include "world/content/world_holder.h"
#include "world/progress/player_worlds.h"
#include "world_view/dialogs/main_dialog_viewer.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/episode_world_camera.h"
#include "world_view/map/task_pins_viewer.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/interlude_overlays.h"

REGISTER_COMPONENT(TasksActionViewer);

namespace {

struct CurrentViewer {
    Weak<TasksActionViewer> viewer;
};

} // namespace

TasksActionViewer::TasksActionViewer() = default;
TasksActionViewer::~TasksActionViewer() = default;

TasksActionViewer* TasksActionViewer::Instance() {
    return processWide<CurrentViewer>().viewer.get();
}

void TasksActionViewer::onEnabled() {
    processWide<CurrentViewer>().viewer = this;
}

void TasksActionViewer::onDisabled() {
    // Another viewer may have been enabled before this one is disabled, and it must keep its
    // place.
    if (Instance() == this) {
        processWide<CurrentViewer>().viewer = nullptr;
    }
}

// Must come before the first script: onTasksStarted() uses the scene and the renderer without a
// check.
void TasksActionViewer::init(GameScene& parentScene, WorldRenderer& worldRenderer,
                             MainDialogViewer& dialogViewer) {
    parentScene_ = &parentScene;
    worldRenderer_ = &worldRenderer;
    mainDialogViewer_ = &dialogViewer;
    dialogViewer.setWorldRenderer(worldRenderer);
}

void TasksActionViewer::setDepth(int depth) {
    uipanel_->setDepth(depth);
}

void TasksActionViewer::showTaskActions(const Ref<SerTask>& task, CallbackVoid finalCallback) {
    if (isTaskRunning()) {
        finalCallback();
        return;
    }
    // -1 stands for no preselection. The field outlives a script, so the id of an earlier edit has
    // to be cleared here.
    preselectedServerId_ = -1;
    // The returned task is not awaited. The script runs on by itself, and the caller learns of its
    // end through the callback.
    play(task, task->actions, false, std::move(finalCallback));
}

void TasksActionViewer::showChangeVariationForTask(const Ref<SerTask>& task,
                                                   CallbackVoid finalCallback,
                                                   const std::vector<int>& preselectedIds) {
    if (isTaskRunning() || !task->hasChooseDecorStateAction()) {
        finalCallback();
        return;
    }
    // Only the first id counts: {7, 9} preselects 7, and an empty list gives -1.
    preselectedServerId_ = preselectedIds.empty() ? -1 : preselectedIds.front();
    play(task, {*task->getVariationTask()}, true, std::move(finalCallback));
}

// The task and the actions are taken by value because the coroutine outlives the call that started
// it; references could dangle after the first wait.
Task<void> TasksActionViewer::play(Ref<SerTask> task, std::vector<SerTaskAction> actions,
                                   bool editMode, CallbackVoid finalCallback) {
    currentTask_ = task;
    currentEditMode_ = editMode;
    onTasksStarted();
    co_await executeTasks(std::move(actions));
    if (isInterrupted()) {
        co_return;
    }
    // Cleared first, so isTaskRunning() is already false when the finish signal, the final
    // callback and the hook run, and the final callback can start the next script. The parameter
    // editMode still tells what kind of script this was.
    currentTask_ = nullptr;
    currentEditMode_ = false;
    onTasksFinished(editMode);
    finalCallback();
    if (!editMode) {
        // Passes the parameter and not currentTask_, which is null by now, or another task if the
        // final callback has started one.
        hookOnTaskFinished(task);
    }
}

Task<void> TasksActionViewer::executeTasks(std::vector<SerTaskAction> actions) {
    // Asked before each step: if the scene closes during the second of five steps, the other three
    // do not run.
    for (size_t i = 0; i < actions.size() && !isInterrupted(); ++i) {
        try {
            co_await showOneAction(actions[i]);
        } catch (const TaskCancelled&) {
            // The scene has closed.
        } catch (const std::exception& failure) {
            // A failing step is logged and the script goes on with the next one. Once the scene
            // has gone, failures are a consequence of that and stay out of the log.
            if (!isInterrupted()) {
                Log::exception(failure);
            }
        }
    }
}

bool TasksActionViewer::isInterrupted() const {
    // The weak references are tested before the scene is used. A scene that still exists but is no
    // longer the active one counts as an interruption too.
    return !worldRenderer_ || !parentScene_ || !parentScene_->isActiveScene();
}

void TasksActionViewer::onTasksStarted() {
    parentScene_->blockInGameRoutes();
    inputShield_->setActive(true);
    isSomeTimeLaterVisible_ = false;
    // An edit skips this and begins with the hero as she is.
    if (!currentEditMode_) {
        HeroWorldViewer& hero = worldRenderer_->heroViewer();
        if (TaskScript::shouldStartWithHiddenHero(*currentTask_)) {
            hero.heroFadeOutImmediate();
        }
        hero.placeHeroInContext(HeroControllerContext::TaskExecution);
    }
    signalOnTaskStarted.Invoke(currentTask_);
    worldRenderer_->pinsViewer().sceneObject().setActive(false);
}

void TasksActionViewer::onTasksFinished(bool editMode) {
    inputShield_->setActive(false);
    signalOnTaskFinished.Invoke();
    // A script may end with the card up, for instance if it has a start step and no hide step. The
    // fade is started but not waited for.
    if (isSomeTimeLaterVisible_) {
        hideCard();
    }
    ApiPendingActions::Instance().forceSaveToStorage();
    worldRenderer_->episodeCamera().resetCameraFocus();
    worldRenderer_->heroViewer().placeHeroInContext(HeroControllerContext::EpisodeScene);
    // She is still hidden if the dialog that she made way for was missing.
    worldRenderer_->heroViewer().heroFadeIn();
    worldRenderer_->pinsViewer().sceneObject().setActive(true);
    parentScene_->unblockInGameRoutes();
    if (!editMode) {
        InterstitialViewer::showInterstitial(VideoAdReferrer::CompletedTask);
    }
}

// The action is only borrowed from the list in executeTasks(). The coroutines started here take
// their own copy of it.
Task<void> TasksActionViewer::showOneAction(const SerTaskAction& action) {
    switch (action.type) {
    case TaskActionType::Delay:
        return wait(action.time());
    case TaskActionType::SomeTimeLaterStart:
        return showCard(action.someTimeLaterMode());
    case TaskActionType::SomeTimeLaterHide:
        return hideCard();
    case TaskActionType::ChangeState:
        return changeState(action);
    case TaskActionType::BigDialog:
        return showBigDialog(action);
    case TaskActionType::ChangeStateChoose:
        return changeStateChoose(action);
    case TaskActionType::ChangeStateTemporary:
        return changeStateTemporary(action);
    case TaskActionType::MarkTaskDone:
        // Saving starts no animation, so there is nothing to wait for.
        saveStateChange(*currentTask_, CompletedTask::ServerId_Done, TaskPricingMode::NoDecor);
        return completedTask();
    case TaskActionType::DialogAutoAnimations:
        return completedTask();
    case TaskActionType::EpisodeReveal:
        return episodeReveal(action);
    case TaskActionType::HeroAnimation:
        return playHeroAnimation(action);
    case TaskActionType::TapToContinue:
        return tapToContinueOverlay_->showCompletion();
    case TaskActionType::EpisodeRevealBonus:
        return showRevealEpisodeBonusOverlay();
    case TaskActionType::ChooseAvatarState:
        return chooseAvatarState(action);
    case TaskActionType::EpisodeMilestoneBonus:
        return showEpisodeMilestoneBonus();
    default:
        // An unknown type counts as done, so that the rest of the script still plays.
        Log::error("Unsupported action type={} TaskId={}", enumName(action.type),
                   currentTask_->taskId());
        return completedTask();
    }
}

Task<void> TasksActionViewer::wait(float seconds) {
    return delaySeconds(seconds, getCancellationToken(this));
}

Task<void> TasksActionViewer::showCard(SomeTimeLaterMode mode) {
    // Set as the fade begins, not when it ends. flashIn() and flashOut() keep the same flag, since
    // they use the same card.
    isSomeTimeLaterVisible_ = true;
    return mode == SomeTimeLaterMode::NightMode
               ? someTimeLaterViewer_->showNightMode()
               : someTimeLaterViewer_->show(Color::fromRgb(0x000000), 0.4f, 0.5f, false);
}

Task<void> TasksActionViewer::hideCard() {
    isSomeTimeLaterVisible_ = false;
    return someTimeLaterViewer_->hide(0.3f, 0.1f);
}

Task<void> TasksActionViewer::showBigDialog(SerTaskAction action) {
    const SerDialog* dialog = WorldHolder::Instance().dialogs->getDialog(action.dialogId());
    if (!dialog) {
        Log::warning("Dialog missing {}", action.dialogId());
        co_return;
    }
    worldRenderer_->heroViewer().heroFadeOut();
    // The step lasts until the dialog calls done; the value that it passes is not used. The
    // captured references stay valid meanwhile, as they point into this suspended coroutine.
    co_await whenCalled<bool>([&](const Completion<bool>& done) {
        mainDialogViewer_->startDialog(currentTask_, *dialog, done);
    });
    worldRenderer_->heroViewer().heroFadeIn();
}

Task<void> TasksActionViewer::playHeroAnimation(SerTaskAction action) {
    HeroController& hero = worldRenderer_->heroViewer().heroController();
    // On the room tab she is hidden, and a gesture would never end.
    const Task<bool> gesture = hero.sceneObject().isActiveInTree()
                                   ? hero.playSingleAnimation(action.heroAnimation())
                                   : completedTask(false);
    // The gesture has already started; this only decides what the step waits for. With a manual
    // delay of 0.5 the next step begins after half a second, even if she is still moving.
    if (action.manualAnimationDelay()) {
        co_await wait(action.time());
    } else {
        co_await gesture;
    }
}

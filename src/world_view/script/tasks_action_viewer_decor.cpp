/*
 * Carries out the steps that change or choose decor, and saves the result. saveStateChange() is
 * the one way to a save: a fixed change calls it directly and the choosers get it as a callback,
 * so sendToServer and an interruption are respected in one place. What is seen on the screen goes
 * through an editor from getEpisodeDecorEditor(), which hides whether the group belongs to the
 * hero or to the room. The steps work on currentTask_, so they need a script to be playing.
 */
#include "app/scenes/game_scene.h"
#include "framework/patterns/provided.h"
#include "platform/base/log.h"
#include "world/content/episode_info.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"
#include "world_view/decor_chooser/avatar_decor_chooser.h"
#include "world_view/decor_chooser/choose_decor_route.h"
#include "world_view/hero/hero_decor_editor.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/world_renderer.h"
#include "world_view/room/room_decor_editor.h"
#include "world_view/room/room_world_viewer.h"
#include "world_view/script/tasks_action_viewer.h"

namespace {

constexpr char SOUND_CHANGE_STATE[] = "decor_change";

/// Whether each free variant that the step offers has a state.
bool hasFreeStates(const SerTask& task, const SerTaskAction& action) {
    // The first id is needed in any case, the second from a count of 2 and the third from a count
    // of 3. With a count of 2, serverId3 is not looked at and may be without a state.
    return task.getStateByServerId(action.serverId1()) &&
           (task.activeOldFreeDecorsCount < 2 || task.getStateByServerId(action.serverId2())) &&
           (task.activeOldFreeDecorsCount < 3 || task.getStateByServerId(action.serverId3()));
}

} // namespace

void TasksActionViewer::saveStateChange(const SerTask& task, int serverId,
                                        TaskPricingMode pricingMode) {
    // A chooser calls back long after its step began, so the scene may have closed by now. Past
    // this check the renderer is used without another one.
    if (isInterrupted()) {
        return;
    }
    WorldTaskController& line = worldRenderer_->mainTasksController();
    // EditExisting swaps the decor of a task that is already done; any other mode finishes the
    // task.
    if (sendToServer && pricingMode == TaskPricingMode::EditExisting) {
        line.editDecor(task.fullTaskId, serverId);
    } else if (sendToServer) {
        line.finishTask(task, serverId);
    }
    updateRelatedGroupPropertyTasks(task, serverId);
}

// Tasks that each choose one property of the same group, such as a hair's style and its colour,
// share one state.
void TasksActionViewer::updateRelatedGroupPropertyTasks(const SerTask& task, int serverId) {
    if (task.groupProperty == GroupStateProperty::Default) {
        return;
    }
    WorldTaskController& line = worldRenderer_->mainTasksController();
    for (const Ref<SerTask>& other : worldRenderer_->episodeInfo()->tasks().tasksList.tasks) {
        // The task itself has been dealt with by the caller, and one that is not done yet has no
        // decor to change. If the style and the colour task of a group are both done, choosing
        // state 12 for the colour sets the style task to 12 as well.
        if (other->groupId() == task.groupId() && other->tasksEditorId() != task.tasksEditorId() &&
            other->groupProperty != GroupStateProperty::Default &&
            line.isMapTaskDone(other->fullTaskId)) {
            // Goes straight to the controller. Through saveStateChange() two done tasks of a group
            // would update each other without end.
            line.editDecor(other->fullTaskId, serverId);
        }
    }
}

Ref<IEpisodeDecorEditor>
TasksActionViewer::getEpisodeDecorEditor(const SerTask& task, const SerTaskAction& action) const {
    Ref<IEpisodeDecorEditor> editor;
    if (task.taskMode == EpisodeTaskMode::HeroDecoration) {
        const Ref<HeroDefinition>& hero = worldRenderer_->episodeInfo()->package().mainHero;
        // An episode without a main hero is treated like one whose hero lacks the group.
        const HeroTaskGroupBase* group = hero ? hero->getAnyGroupById(task.groupId()) : nullptr;
        if (!group) {
            Log::warning("Hero task group not found with ID = {}", task.groupId());
            return nullptr;
        }
        editor = makeRef<HeroDecorEditor>(worldRenderer_->heroViewer(), *group, action,
                                          currentEditMode_);
    } else if (task.taskMode == EpisodeTaskMode::RoomDecoration) {
        SerGroup* group = worldRenderer_->getStateGroup(task.groupId());
        if (!group) {
            Log::warning("Room task group not found with ID = {}", task.groupId());
            return nullptr;
        }
        editor = makeRef<RoomDecorEditor>(worldRenderer_->scenery(), *group, action);
    } else {
        // Other modes have no decor to show, which is no error and is not logged. Callers have to
        // check for null; the steps then end, and the group lists leave the task out.
        return nullptr;
    }
    // Set here for both kinds of editor, so that hero and room changes sound alike.
    editor->changeStateSound = SOUND_CHANGE_STATE;
    return editor;
}

Task<void> TasksActionViewer::changeState(SerTaskAction action) {
    // Saved before anything is shown: the task is finished even if the state is missing or the
    // scene closes during the animation.
    saveStateChange(*currentTask_, action.serverId1(), TaskPricingMode::NoDecor);
    const std::optional<std::string> state = currentTask_->getStateByServerId(action.serverId1());
    if (!state) {
        Log::warning("State not found in group with server_id={}", action.serverId1());
        return completedTask();
    }
    return confirmState(std::move(action), *state);
}

// Nothing is saved here, so the change is one of looks only. The action names the state itself
// instead of giving a server id to look up.
Task<void> TasksActionViewer::changeStateTemporary(SerTaskAction action) {
    if (action.stateId().empty()) {
        Log::warning("No state in task");
        return completedTask();
    }
    return confirmState(action, action.stateId());
}

// Both parameters are copies because the callers are no coroutines: they return this task at once,
// and their own variables are gone while it still runs.
Task<void> TasksActionViewer::confirmState(SerTaskAction action, std::string stateId) {
    const Ref<IEpisodeDecorEditor> editor = getEpisodeDecorEditor(*currentTask_, action);
    if (!editor) {
        co_return;
    }
    // The camera gets there first, so that the change happens in view.
    if (action.manualFocus()) {
        co_await cameraFocusOn(action);
    }
    co_await editor->confirmDecorState(stateId);
}

Task<void> TasksActionViewer::changeStateChoose(SerTaskAction action) {
    // One missing variant calls off the whole choice, and the step ends without a save.
    if (!hasFreeStates(*currentTask_, action)) {
        Log::warning("State not found in group with server_id={}, {}, {}", action.serverId1(),
                     action.serverId2(), action.serverId3());
        co_return;
    }
    // Lives in the suspended coroutine until the chooser is done. The pricing mode depends on
    // currentEditMode_: an edit changes a done task, while a normal script makes the first choice.
    const ChooseDecorParams params{
        .decorEditor = getEpisodeDecorEditor(*currentTask_, action),
        .task = currentTask_,
        .variants = action,
        .pricingMode =
            currentEditMode_ ? TaskPricingMode::EditExisting : TaskPricingMode::FirstChoice,
        .worldRenderer = worldRenderer_.lock(),
        .worldTaskController = &worldRenderer_->mainTasksController(),
        .saveStateCallback = {this,
                              [this](const SerTask& task, int serverId, TaskPricingMode mode) {
                                  saveStateChange(task, serverId, mode);
                              }},
        .extraDependentGroupTasks = getStateDependentGroupTasks(action),
        .preSelectedItemServerId = preselectedServerId_};
    if (!params.decorEditor) {
        co_return;
    }
    // An edit may leave the camera where it is: disableFocusInEditMode() drops the focus there,
    // but has no effect on a first choice.
    if (action.manualFocus() && !(currentEditMode_ && action.disableFocusInEditMode())) {
        co_await cameraFocusOn(action);
    }
    // Focusing takes time. If another scene has opened meanwhile, the chooser must not start.
    if (!isInterrupted()) {
        co_await whenCalled([&](const Completion<>& done) {
            ChooseDecorRoute::startChooseDecore(*parentScene_, params, done);
        });
    }
}

Task<void> TasksActionViewer::chooseAvatarState(SerTaskAction action) {
    const Ref<SerTask> task = currentTask_;
    // The preselected id becomes a list here: 5 gives {5}, and -1 an empty list.
    AvatarDecorRequest params{
        .task = task,
        .decorEditor = getEpisodeDecorEditor(*task, action),
        .worldTaskController = &worldRenderer_->mainTasksController(),
        .worldRenderer = worldRenderer_.lock(),
        .saveDecorCallback = {this,
                              [this](const SerTask& saved, int serverId, TaskPricingMode mode) {
                                  saveStateChange(saved, serverId, mode);
                              }},
        .extraIncompatibleGroupTasks = getIncompatibleGroupTasks(action),
        .extraDependentGroupTasks = getStateDependentGroupTasks(action),
        .chosenServerIds =
            preselectedServerId_ >= 0 ? std::vector{preselectedServerId_} : std::vector<int>{}};
    if (!params.decorEditor) {
        co_return;
    }
    // She steps aside to leave room for the chooser beside her.
    HeroWorldViewer& hero = worldRenderer_->heroViewer();
    // Read once, so that the same type decides the position she takes now and the one she returns
    // to.
    const EpisodeTaskType type = task->episodeTaskType();
    if (type == EpisodeTaskType::Makeup) {
        hero.makeAvatarDecorSalonPosition();
    } else if (type == EpisodeTaskType::Clothes) {
        hero.makeAvatarDecorWardrobePosition();
    }
    co_await whenCalled([&](const Completion<>& done) {
        Provided<IAvatarDecorChooser>::get().startChooseAvatarDecor(*parentScene_,
                                                                    std::move(params), done);
    });
    // The hero reference points into the renderer, which may have gone together with the scene, so
    // she is moved back only after this check.
    if (isInterrupted()) {
        co_return;
    }
    // Mirrors the branches before the wait. A type that gets a position there needs its way back
    // here.
    if (type == EpisodeTaskType::Makeup) {
        hero.makeSalonPosition();
    } else if (type == EpisodeTaskType::Clothes) {
        hero.makeWardrobePosition();
    }
}

Task<void> TasksActionViewer::cameraFocusOn(SerTaskAction action) {
    // Stays empty if the group or the zoom zone is not found, or if the task is of another mode.
    // Then neither the focus nor the delay after it takes place.
    std::optional<Rect> zone;
    if (currentTask_->taskMode == EpisodeTaskMode::RoomDecoration) {
        if (const SerGroup* group = worldRenderer_->getStateGroup(currentTask_->groupId())) {
            zone = worldRenderer_->roomViewer().toWorld(group->getGroupBounds());
        }
    } else if (currentTask_->taskMode == EpisodeTaskMode::HeroDecoration) {
        const HeroWorldViewer& hero = worldRenderer_->heroViewer();
        if (const HeroZoomZone* zoomZone =
                hero.renderingInfo().getZoomZone(action.heroZoomZoneId())) {
            zone = hero.getZoomZoneCorrectBounds(zoomZone->bounds);
        }
    }
    if (zone) {
        co_await worldRenderer_->focusOn(*zone, action.zoomLevel());
        // Counted from the end of the focus, so it is added to the time that the camera needs.
        co_await wait(action.time());
    }
}

// Collects the done choices in the groups that clash with the current one, each with an editor and
// the state id listed for its group.
std::vector<IncompatibleGroupInfo>
TasksActionViewer::getIncompatibleGroupTasks(const SerTaskAction& action) const {
    const EpisodeInfo& episode = *worldRenderer_->episodeInfo();
    const Ref<HeroDefinition>& hero = episode.package().mainHero;
    const IncompatibleGroup* incompatible =
        hero ? hero->getIncompatibleGroup(currentTask_->groupId()) : nullptr;
    if (!incompatible) {
        return {};
    }
    std::vector<IncompatibleGroupInfo> infos;
    for (const IncompatibleTaskGroup& entry : incompatible->taskGroups) {
        // The set can name the current group as well, which does not clash with itself.
        if (entry.groupId == currentTask_->groupId()) {
            continue;
        }
        for (const Ref<SerTask>& task :
             episode.tasks().getChooseDecorTasksByGroupId(entry.groupId)) {
            const bool isDone =
                worldRenderer_->mainTasksController().isMapTaskDone(task->fullTaskId);
            // No editor is made for a task that is not done. A done one whose group cannot be
            // found gives null and is left out too.
            if (const auto editor = isDone ? getEpisodeDecorEditor(*task, action) : nullptr) {
                infos.push_back({task, editor, entry.hiddenStateId});
            }
        }
    }
    return infos;
}

// Walks the groups as getIncompatibleGroupTasks() does, but the property handed on belongs to the
// whole set and is the same for each entry.
std::vector<DependentGroupInfo>
TasksActionViewer::getStateDependentGroupTasks(const SerTaskAction& action) const {
    const EpisodeInfo& episode = *worldRenderer_->episodeInfo();
    const Ref<HeroDefinition>& hero = episode.package().mainHero;
    const StateDependentGroup* dependents =
        hero ? hero->getStateDependentGroup(currentTask_->groupId()) : nullptr;
    if (!dependents) {
        return {};
    }
    std::vector<DependentGroupInfo> infos;
    for (const std::string& groupId : dependents->groupIds) {
        for (const Ref<SerTask>& task : episode.tasks().getChooseDecorTasksByGroupId(groupId)) {
            const bool isDone =
                worldRenderer_->mainTasksController().isMapTaskDone(task->fullTaskId);
            if (const auto editor = isDone ? getEpisodeDecorEditor(*task, action) : nullptr) {
                infos.push_back({task, editor, dependents->property});
            }
        }
    }
    return infos;
}

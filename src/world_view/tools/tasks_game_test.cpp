/*
 * Puts a page into the debug menu that moves the player to chosen points of the main episodes and
 * plays task scripts. The widget draws its controls and, on a button, starts a coroutine without
 * awaiting it; the coroutine waits for the pending backend actions, writes the completed tasks,
 * and redraws the map or opens it. Since the coroutines can outlive the button's call, they take
 * their Refs by value. The tasks are written through saveTasksToBackend, except in
 * applyEpisodeTask, which alters the local record.
 */
#include "app/scenes/map_scene.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "core/debug/game_test_widget.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "world/content/world_holder.h"
#include "world/task_manager.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"
#include "world_view/task_popup/task_pop_up_scene.h"
#include "world_view/tools/tasks_general_utilities.h"

using namespace TasksGeneralUtilities;

namespace {

// Holds an index into the shown episode's tasks, not an id. The same value serves every episode,
// so it can point past the end after a change of episode.
constexpr std::string_view SAVE_TASK_ID = "TasksGameTest::taskId";
constexpr std::string_view SAVE_DEBUG_MODE = "tasksdebug";

// Dereferences the collection untested; drawWidget draws the buttons only once it is there.
const std::vector<Ref<EpisodeInfo>>& mainEpisodes() {
    return WorldHolder::Instance().mainTasksCollection->episodes();
}

Task<void> prepareForTask() {
    return ApiPendingActions::Instance().prepareForUse();
}

/// Without an episode, all of them.
void saveEpisodesBefore(const EpisodeInfo* episode) {
    for (const Ref<EpisodeInfo>& earlier : mainEpisodes()) {
        // The given episode itself is left as it is: with A, B and C in the list, C writes A and
        // B. An episode outside the list never stops the loop, so all are written.
        if (earlier == episode) {
            return;
        }
        saveTasksToBackend(earlier->episodeId(), getAllCompletedEpisodeTasks(*earlier));
    }
}

/// Draws the map anew from the player's record, and lets a frame pass.
Task<void> redrawWorld() {
    if (const MapScene* map = MapScene::active()) {
        map->worldRenderer().drawAllWorldDebug(map->worldRenderer().worldState());
    }
    return nextFrame();
}

Task<void> redrawAndOpenTasksPopUp() {
    co_await redrawWorld();
    // The map is fetched anew after the wait. Without an active map the cast gives null, and
    // nothing is opened.
    if (auto* map = dynamic_cast<ITaskPopUpScene*>(MapScene::active())) {
        map->openTasksPopUp(nullptr);
    }
}

Task<void> openEpisode(Ref<EpisodeInfo> episode) {
    co_await prepareForTask();
    saveEpisodesBefore(episode.get());
    MapScene::openScene({.worldRenderingParams = WorldRenderingParams{.episodeInfo = episode}});
}

Task<void> applyAllEpisodesTasksAndSave() {
    co_await prepareForTask();
    saveEpisodesBefore(nullptr);
    co_await redrawAndOpenTasksPopUp();
}

Task<void> applyEpisodeAllTasksAndSave(Ref<EpisodeInfo> episode) {
    co_await prepareForTask();
    // Episodes before this one are not written here, unlike in applyEpisodeTaskAndSave.
    saveTasksToBackend(episode->episodeId(), getAllCompletedEpisodeTasks(*episode));
    co_await redrawAndOpenTasksPopUp();
}

Task<void> applyEpisodeTaskAndSave(Ref<EpisodeInfo> episode, Ref<SerTask> task, bool includeLast) {
    co_await prepareForTask();
    saveEpisodesBefore(episode.get());
    saveTasksToBackend(episode->episodeId(),
                       getCompletedEpisodeTasks(*episode, *task, includeLast));
    co_await redrawWorld();
}

/// Changes only the local record, which the backend's next reply replaces.
Task<void> applyEpisodeTask(Ref<EpisodeInfo> episode, Ref<SerTask> task) {
    co_await prepareForTask();
    const Ref<Player> player = Api::Instance().currentPlayer();
    for (const Ref<EpisodeInfo>& each : mainEpisodes()) {
        PlayerWorld& world = player->worlds->getOrCreateWorld(each->episodeId());
        // Earlier episodes are completed in full, this one up to and including the task, and later
        // ones keep what they have.
        if (each == episode) {
            world.setCompletedTask(getCompletedEpisodeTasks(*episode, *task, true));
            break;
        }
        world.setCompletedTask(getAllCompletedEpisodeTasks(*each));
    }
    // The worlds were changed in place, so the task manager is told here, before the map is drawn
    // again.
    TaskManager::Instance().onPlayerUpdated(*player);
    co_await redrawWorld();
}

// Runs what follows a finished task without playing its steps. The viewer is fetched after the
// wait, and without one only the record changes.
Task<void> testTasksEnd(Ref<EpisodeInfo> episode, Ref<SerTask> task) {
    co_await applyEpisodeTask(episode, task);
    if (const TasksActionViewer* viewer = TasksActionViewer::Instance()) {
        viewer->hookOnTaskFinished(task);
    }
}

Task<void> showTasksAnimation(Ref<EpisodeInfo> episode, Ref<SerTask> task) {
    // The task itself is left out, so the map is drawn as it stands before the task, and the
    // script can then play the change.
    co_await applyEpisodeTaskAndSave(episode, task, false);
    co_await nextFrame();
    if (TasksActionViewer* viewer = TasksActionViewer::Instance()) {
        viewer->showTaskActions(task, [] { Log::info("Task done!"); });
    }
}

/// The debug menu's page for the map's tasks: it plays their scripts, and marks them as done.
class TasksGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Episode Tasks"; }
    bool isActive() const override { return true; }
    void onInit() override { isDebugMode_ = GetInt(SAVE_DEBUG_MODE) == 1; }

    void drawWidget() override {
        // Toggle returns the value after a click, so the setting is written only when it has
        // changed. It is stored as 1 or 0, which onInit reads back.
        if (Toggle("Show debug tasks in Game", isDebugMode_) != isDebugMode_) {
            isDebugMode_ = !isDebugMode_;
            SetInt(SAVE_DEBUG_MODE, isDebugMode_);
        }
        const MapScene* map = MapScene::active();
        // The order of these tests matters: the later ones and the last branch use what the
        // earlier ones have found to exist. The episode declared in the third test stays in scope
        // for the last branch.
        if (!WorldHolder::Instance().mainTasksCollection) {
            HelpBoxWarning("EpisodesTasksCollection is missing. Please run game");
        } else if (!map) {
            HelpBoxWarning(
                "TasksActionViewer is missing in scene. Please run game and open scene.");
        } else if (const Ref<EpisodeInfo> episode = map->worldRenderer().episodeInfo(); !episode) {
            HelpBoxWarning("Episode is missing");
        } else if (!map->worldRenderer().isDrawn()) {
            HelpBoxWarning("WorldRenderer is not loaded");
        } else {
            drawEpisodes(*episode);
            drawTasks(episode, map->worldRenderer().mainTasksController());
            drawCustomTasks(*episode, map->tasksActionViewer());
        }
    }

private:
    void drawEpisodes(const EpisodeInfo& shown) {
        Header("Episode");
        Label("Current Episode: " + shown.episodeId());
        DropdownOptions ids;
        for (const Ref<EpisodeInfo>& episode : mainEpisodes()) {
            ids.push_back(episode->episodeId());
        }
        currentEpisode_ = Dropdown("Episode", currentEpisode_, ids);
        // Button stands first so that it is drawn even while no episode is chosen.
        if (Button("Open Episode") && !currentEpisode_.empty()) {
            openEpisode(WorldHolder::Instance().getEpisodeById(currentEpisode_));
        }
        if (Button("Apply all episodes and save")) {
            applyAllEpisodesTasksAndSave();
        }
    }

    void drawTasks(const Ref<EpisodeInfo>& episode, WorldTaskController& line) {
        Header("Tasks");
        const std::vector<Ref<SerTask>>& tasks = episode->tasks().tasksList.tasks;
        DropdownOptions names;
        for (const Ref<SerTask>& task : tasks) {
            names.push_back(getTaskInternalName(*task));
        }
        // Read before the drop-down is drawn, so a new choice takes effect at the next drawing.
        // The range is tested below, as the stored index may come from a longer list.
        const int index = GetInt(SAVE_TASK_ID);
        Dropdown("Task", index, names, [](int chosen) { SetInt(SAVE_TASK_ID, chosen); });
        if (index >= 0 && index < Lists::count(tasks)) {
            drawTaskButtons(episode, tasks[index], line);
        }
    }

    void drawTaskButtons(const Ref<EpisodeInfo>& episode, const Ref<SerTask>& task,
                         WorldTaskController& line) {
        if (Button("Show task (animation)")) {
            // The callback copies both Refs, since the parameters are references that may be gone
            // when it runs.
            TaskManager::Instance().executeOnTasksScene(line, task.get(),
                                                        {this, [=, this](MapScene*) {
                                                             parent().closeGameTest();
                                                             showTasksAnimation(episode, task);
                                                         }});
        }
        if (Button("Apply task and save")) {
            applyEpisodeTaskAndSave(episode, task, true);
        }
        if (Button("Test task end action")) {
            testTasksEnd(episode, task);
        }
        if (Button("Apply all tasks and save")) {
            applyEpisodeAllTasksAndSave(episode);
        }
        if (Button("Apply task")) {
            applyEpisodeTask(episode, task);
        }
    }

    void drawCustomTasks(const EpisodeInfo& episode, TasksActionViewer& viewer) {
        const std::vector<Ref<SerCustomTask>>& tasks = episode.tasks().customTasksList.tasks;
        DropdownOptions ids;
        for (const Ref<SerCustomTask>& task : tasks) {
            ids.push_back(task->taskNameId);
        }
        lastCustomTask_ = DropdownIndex("Custom task", lastCustomTask_, ids);
        // Here the index is tested before the button, so an empty list shows no button. The script
        // plays on the player's present record, with nothing completed first.
        if (lastCustomTask_ >= 0 && lastCustomTask_ < Lists::count(tasks) &&
            Button("Show custom task (animation)")) {
            viewer.showTaskActions(tasks[lastCustomTask_], [] { Log::info("Custom task done!"); });
        }
    }

    bool isDebugMode_ = true;
    std::string currentEpisode_;
    int lastCustomTask_ = 0;
};

} // namespace

REGISTER_GAME_TEST_DEVICE_WIDGET(TasksGameTest, 20);

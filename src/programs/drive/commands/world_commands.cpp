#include "backend/pending/api_pending_actions.h"
#include "game/map/choose_level_scene.h"
#include "platform/base/lists.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "world/content/episode_info.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"
#include "world_view/map/world_renderer.h"

namespace {

const WorldTaskController& mainLine() {
    return *TaskManager::Instance().mainTasks();
}

/// The main line's tasks in an order in which they can be played.
std::vector<Ref<SerTask>> tasksInOrder() {
    std::vector<Ref<SerTask>> tasks;
    for (const Ref<EpisodeInfo>& episode : mainLine().getAllEpisodes()) {
        for (const EpisodeTasksGroup& group : episode->tasksGroups()) {
            Lists::append(tasks, group.tasks);
        }
    }
    return tasks;
}

/// With its first decor, and without its price or its prizes.
void markDone(const SerTask& task) {
    const int serverId =
        task.serverIds.empty() ? CompletedTask::ServerId_Done : task.serverIds.front().serverId;
    if (!mainLine().isMapTaskDone(task.fullTaskId)) {
        ApiPendingActions::Instance().addAction(
            makeRef<ApproveTaskAction>(task.fullTaskId, serverId, false));
    }
}

/// Whether the name is the task's, or its episode's.
bool isNamed(const SerTask& task, const std::string& name) {
    return task.taskId() == name || task.fullTaskId.episodeId == name;
}

std::vector<Ref<SerTask>> tasksOfKnown(const std::string& name) {
    std::vector<Ref<SerTask>> tasks = tasksInOrder();
    if (!Lists::findIf(tasks, [&](const auto& task) { return isNamed(*task, name); })) {
        Driver::fail("the main line has no task or episode \"" + name + "\"");
    }
    return tasks;
}

void redrawMap(Driver& driver) {
    const ChooseLevelScene* map = ChooseLevelScene::active();
    if (map && !map->hasLoadingError()) {
        map->worldRenderer().drawAllWorldDebug(map->worldRenderer().worldState());
    }
    driver.runFrames();
}

void givenDone(Driver& driver, const Phrase& phrase) {
    for (const Ref<SerTask>& task : tasksOfKnown(phrase.text(0))) {
        if (isNamed(*task, phrase.text(0))) {
            markDone(*task);
        }
    }
    redrawMap(driver);
}

void givenDoneBefore(Driver& driver, const Phrase& phrase) {
    for (const Ref<SerTask>& task : tasksOfKnown(phrase.text(0))) {
        if (isNamed(*task, phrase.text(0))) {
            break;
        }
        markDone(*task);
    }
    redrawMap(driver);
}

void openMap(Driver& driver, const Phrase&) {
    if (!ChooseLevelScene::active()) {
        ChooseLevelScene::openScene();
    }
    driver.run("until scene map");
}

/// Skips the first task on offer, that many times.
void givenBoardTasksDone(Driver& driver, const Phrase& phrase) {
    for (int left = phrase.number(0); left > 0; --left) {
        TaskManager& tasks = TaskManager::Instance();
        tasks.finishTask(tasks.mainTasks(), mainLine().activeLevelTasks().value().at(0), true);
        driver.runFrames();
    }
}

JSONArray boardTasks() {
    JSONArray tasks;
    for (const Ref<IBoardTask>& task : mainLine().activeLevelTasks().value()) {
        JSONArray needs;
        for (const MergeItemQuantity& item : task->mergeItems()) {
            needs.Add(item.mergeItemSerializationId);
        }
        tasks.Add(JSONObject{{"id", task->taskId()},
                             {"needs", needs},
                             {"coins", task->prizeCurrency().value_or(Currency()).amount}});
    }
    return tasks;
}

JSONArray mapTasksDone() {
    JSONArray ids;
    for (const Ref<SerTask>& task : tasksInOrder()) {
        if (mainLine().isMapTaskDone(task->fullTaskId)) {
            ids.Add(task->taskId());
        }
    }
    return ids;
}

JSONArray mapTasks() {
    JSONArray tasks;
    for (const Ref<IMapTask>& task : mainLine().activeMapTasks().value()) {
        tasks.Add(JSONObject{{"id", task->taskId()}, {"coins", task->requiresCurrency()->amount}});
    }
    return tasks;
}

/// The server id of each done task's decor: `decors.episode-1.t3`.
JSONObject decors() {
    JSONObject episodes;
    for (const Ref<SerTask>& task : tasksInOrder()) {
        const EpisodeTaskId& id = task->fullTaskId;
        if (mainLine().isMapTaskDone(id)) {
            JSONObject chosen = episodes.get<JSONObject>(id.episodeId);
            chosen.set("t" + std::to_string(id.taskId), mainLine().getCurrentServerId(id));
            episodes.set(id.episodeId, chosen);
        }
    }
    return episodes;
}

const Command COMMANDS[] = {
    {"open map", openMap},
    {"given N board tasks done", givenBoardTasksDone},
    {"given done TASK", givenDone},
    {"given done before TASK", givenDoneBefore},
};

const StateKey STATE_KEYS[] = {
    {"boardTasks", boardTasks},
    {"mapTasks", mapTasks},
    {"mapTasksDone", mapTasksDone},
    {"decors", decors},
    {"episode", [] { return mainLine().currentEpisode().value(); }},
};

} // namespace

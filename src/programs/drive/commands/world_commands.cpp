#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "game/map/choose_level_scene.h"
#include "platform/base/lists.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "world/content/episode_info.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"
#include "world_view/map/world_renderer.h"

namespace {

const WorldTaskController& mainLine() {
    return *TaskManager::Instance().mainTasks();
}

/// The lines whose tasks a script can name: the main story and the side story.
std::vector<Ref<WorldTaskController>> storyLines() {
    const TaskManager& tasks = TaskManager::Instance();
    return {tasks.mainTasks(), tasks.ravavizoVidoTasks(), tasks.zodidavidIvedaTasks()};
}

/// The line that plays the episode.
const WorldTaskController& lineOf(const std::string& episodeId) {
    for (const Ref<WorldTaskController>& line : storyLines()) {
        if (line->getEpisodeById(episodeId)) {
            return *line;
        }
    }
    return mainLine();
}

/// A line's tasks in an order in which they can be played.
std::vector<Ref<SerTask>> tasksInOrder(const WorldTaskController& line) {
    std::vector<Ref<SerTask>> tasks;
    for (const Ref<EpisodeInfo>& episode : line.getAllEpisodes()) {
        for (const EpisodeTasksGroup& group : episode->tasksGroups()) {
            Lists::append(tasks, group.tasks);
        }
    }
    return tasks;
}

/// The story's tasks, line by line.
std::vector<Ref<SerTask>> tasksInOrder() {
    std::vector<Ref<SerTask>> tasks;
    for (const Ref<WorldTaskController>& line : storyLines()) {
        Lists::append(tasks, tasksInOrder(*line));
    }
    return tasks;
}

bool isDone(const SerTask& task) {
    return lineOf(task.fullTaskId.episodeId).isMapTaskDone(task.fullTaskId);
}

/// With its first decor, and without its price or its prizes.
void markDone(const SerTask& task) {
    const int serverId =
        task.serverIds.empty() ? CompletedTask::ServerId_Done : task.serverIds.front().serverId;
    if (!isDone(task)) {
        ApiPendingActions::Instance().addAction(
            makeRef<ApproveTaskAction>(task.fullTaskId, serverId, false));
    }
}

/// Whether the name is the task's, or its episode's.
bool isNamed(const SerTask& task, const std::string& name) {
    return task.taskId() == name || task.fullTaskId.episodeId == name;
}

/// The tasks of the line that has a task or an episode of that name.
std::vector<Ref<SerTask>> tasksOfKnown(const std::string& name) {
    for (const Ref<WorldTaskController>& line : storyLines()) {
        std::vector<Ref<SerTask>> tasks = tasksInOrder(*line);
        if (Lists::findIf(tasks, [&](const auto& task) { return isNamed(*task, name); })) {
            return tasks;
        }
    }
    Driver::fail("the story has no task or episode \"" + name + "\"");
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

/// As an event's grant brings an avatar decor: owned, and neither worn nor paid for.
void givenAvatarDecorOwned(Driver& driver, const Phrase& phrase) {
    const Ref<WorldTaskController> avatar = TaskManager::Instance().avatarTasks();
    for (const Ref<SerTask>& task : tasksInOrder(*avatar)) {
        if (task->taskId() == phrase.text(0)) {
            ApiPendingActions::Instance().addAction(
                makeRef<BuyNewDecorAction>(task->fullTaskId, phrase.number(1)));
            driver.runFrames();
            return;
        }
    }
    Driver::fail("the avatar has no task \"" + phrase.text(0) + "\"");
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
        if (isDone(*task)) {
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

/// Calls `visit` with each map task of both stories and of the avatar, and the line that holds it.
template <class Visit>
void forEachMapTask(Visit visit) {
    std::vector<Ref<WorldTaskController>> lines = storyLines();
    lines.push_back(TaskManager::Instance().avatarTasks());
    for (const Ref<WorldTaskController>& line : lines) {
        for (const Ref<SerTask>& task : tasksInOrder(*line)) {
            visit(*line, task->fullTaskId);
        }
    }
}

/// Files the value under the task's episode and number, as "t4".
template <class Value>
void setForTask(JSONObject& episodes, const EpisodeTaskId& id, Value value) {
    JSONObject tasks = episodes.get<JSONObject>(id.episodeId);
    tasks.set("t" + std::to_string(id.taskId), std::move(value));
    episodes.set(id.episodeId, tasks);
}

/// The server id of each done task's decor, the avatar's included: `decors.episode-1.t3`.
JSONObject decors() {
    JSONObject episodes;
    forEachMapTask([&](const WorldTaskController& line, const EpisodeTaskId& id) {
        if (line.isMapTaskDone(id)) {
            setForTask(episodes, id, line.getCurrentServerId(id));
        }
    });
    return episodes;
}

/// Each task's decors that were bought, worn or not, by episode.
JSONObject boughtDecors() {
    constexpr int LAST_DECOR = 99;
    JSONObject episodes;
    forEachMapTask([&](const WorldTaskController& line, const EpisodeTaskId& id) {
        JSONArray bought;
        for (int decor = 1; decor <= LAST_DECOR; ++decor) {
            if (line.isDecorBought(id, decor)) {
                bought.Add(decor);
            }
        }
        if (!bought.empty()) {
            setForTask(episodes, id, bought);
        }
    });
    return episodes;
}

/// The avatars that the story's reveals and other rewards have unlocked.
JSONArray avatars() {
    JSONArray ids;
    for (const std::string& id : Api::Instance().currentPlayer()->coreData.unlockedAvatars) {
        ids.Add(id);
    }
    return ids;
}

const Command COMMANDS[] = {
    {"open map", openMap},
    {"given N board tasks done", givenBoardTasksDone},
    {"given done TASK", givenDone},
    {"given done before TASK", givenDoneBefore},
    {"given avatar decor TASK N owned", givenAvatarDecorOwned},
};

const StateKey STATE_KEYS[] = {
    {"boardTasks", boardTasks},
    {"mapTasks", mapTasks},
    {"mapTasksDone", mapTasksDone},
    {"decors", decors},
    {"boughtDecors", boughtDecors},
    {"avatars", avatars},
    {"episode", [] { return mainLine().currentEpisode().value(); }},
};

} // namespace

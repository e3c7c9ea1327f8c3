/*
 * Keeps snapshots as JSON in the device preferences and rebuilds a game from one of them. A single
 * process-wide Shelf holds the loaded list; adding and deleting change that list and then write it
 * out whole. Applying runs in stages: the progress is reset, the game reloads with applyData as an
 * extra task, and applyData passes the board, tasks, progress and coins to the managers and the
 * pending actions, then asks for a second reload.
 */
#include "game/debug/merge_snapshots.h"

#include "app/config/game_config.h"
#include "app/loading/load_game.h"
#include "backend/auth/api_user_id.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "backend/transport/api_v2.h"
#include "board/tables/merge_tables_manager.h"
#include "core/json/json.h"
#include "core/loading/loading_task_v2.h"
#include "core/timer/each_second.h"
#include "core/util/process_wide.h"
#include "economy/energy/energy_actions.h"
#include "economy/experience/experience_actions.h"
#include "economy/referer.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/log.h"
#include "platform/device/preferences.h"
#include "world/content/episode_info.h"
#include "world/content/world_holder.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

#include <algorithm>

JSONObject SnapshotEpisodeTasks::toJSON() const {
    return {{"episodeId", episodeId}, {"completedTasks", completedTasks}};
}

void SnapshotEpisodeTasks::fromJSON(const JSONObject& json) {
    json.read("episodeId", episodeId).read("completedTasks", completedTasks);
}

JSONObject SnapshotStorage::toJSON() const {
    // Stored and exported snapshots are written with these keys, and fromJSON looks for the same
    // ones, so renaming a key cuts off the records that already exist.
    return {{"name", name},
            {"gameVersion", gameVersion},
            {"table", table},
            {"completedTasks", completedTasks},
            {"tutorialStatuses", tutorialStatuses},
            {"energy", energy},
            {"coins", coins},
            {"snapshotTime", snapshotTime},
            {"level", level},
            {"experience", experience},
            {"boardTasks", boardTasks},
            {"experienceLocks", experienceLocks}};
}

void SnapshotStorage::fromJSON(const JSONObject& json) {
    json.read("name", name)
        .read("gameVersion", gameVersion)
        .read("table", table)
        .read("completedTasks", completedTasks)
        .read("tutorialStatuses", tutorialStatuses)
        .read("energy", energy)
        .read("coins", coins)
        .read("snapshotTime", snapshotTime)
        .read("level", level)
        .read("experience", experience)
        .read("boardTasks", boardTasks)
        .read("experienceLocks", experienceLocks);
}

namespace {

constexpr const char* SOURCE = "snapshot";
constexpr float SECOND_RELOAD_DELAY = 0.2f;

using Snapshots = std::vector<SnapshotStorage>;

struct Shelf {
    const char* key() const { return useOldKey ? "merge.snapshots" : "glamfold.merge.snapshots"; }

    bool useOldKey = false;
    // Empty means not read yet, which differs from a list that was read and has no entries.
    std::optional<Snapshots> cached;
};

void sort(Snapshots& snapshots) {
    // Versions compare as text, so "1.10" comes before "1.9", because '1' is less than '9' at the
    // third character. Snapshots that share version and name keep the order in which they were
    // added.
    std::ranges::stable_sort(snapshots, {}, [](const SnapshotStorage& snapshot) {
        return std::tie(snapshot.gameVersion, snapshot.name);
    });
}

// Reads the preferences on the first call and gives out the cached list afterwards. The reference
// is to the live list: a change made through it reaches the preferences only with store(), and
// switchToOldKey() leaves it dangling.
Snapshots& storedSnapshots() {
    Shelf& shelf = processWide<Shelf>();
    if (!shelf.cached) {
        shelf.cached.emplace();
        for (const JSONType& entry : JSONArray(Preferences::getString(shelf.key(), "[]"))) {
            shelf.cached->push_back(entry.as<SnapshotStorage>());
        }
        sort(*shelf.cached);
    }
    return *shelf.cached;
}

void store() {
    JSONArray list;
    for (const SnapshotStorage& snapshot : storedSnapshots()) {
        list.Add(snapshot.toJSON());
    }
    Preferences::setString(processWide<Shelf>().key(), list.ToString());
    Preferences::flush();
}

std::vector<SnapshotEpisodeTasks> getCompletedTasks() {
    const WorldTaskController& line = *TaskManager::Instance().mainTasks();
    std::vector<SnapshotEpisodeTasks> episodes;
    for (const Ref<EpisodeInfo>& episode : line.getAllEpisodes()) {
        // An episode with nothing done still gets an entry, with an empty list. The tasks are kept
        // as bare numbers, as the entry already names the episode.
        SnapshotEpisodeTasks done{episode->episodeId(), {}};
        for (const EpisodeTasksGroup& group : episode->tasksGroups()) {
            for (const Ref<SerTask>& task : group.tasks) {
                if (line.isMapTaskDone(task->fullTaskId)) {
                    done.completedTasks.push_back(task->fullTaskId.taskId);
                }
            }
        }
        episodes.push_back(std::move(done));
    }
    return episodes;
}

void applyBoard(const SnapshotStorage& snapshot) {
    // The time is moved on in a clone, not in the snapshot's own table. A board saved ten minutes
    // ago is advanced by ten minutes; without a snapshot time it goes in as it was saved.
    const Ref<MergeTable> table = snapshot.table->clone();
    if (snapshot.snapshotTime.isTimeSet()) {
        table->propagateTime(BackendTime::Now().timeSince(snapshot.snapshotTime));
    }
    MergeTablesManager::Instance().getMainTableController()->setNewTable(
        *table, PendingActionMode::SaveImmediately);
}

void applyMapTasks(const SnapshotEpisodeTasks& episode) {
    // An episode that the game does not know is passed over in silence. An unknown task inside a
    // known episode is logged, and the rest go on.
    if (!WorldHolder::Instance().getEpisodeById(episode.episodeId)) {
        return;
    }
    for (const int number : episode.completedTasks) {
        const EpisodeTaskId id{episode.episodeId, number};
        const Ref<SerTask> task = TaskManager::Instance().mainTasks()->getTaskById(id);
        if (!task) {
            Log::error("Missing task {}", number);
            continue;
        }
        // With server ids 7 and 9 the first, 7, is sent; with none, ServerId_Done takes its place.
        const int serverId = task->serverIds.empty() ? CompletedTask::ServerId_Done
                                                     : task->serverIds.front().serverId;
        ApiPendingActions::Instance().addAction(makeRef<ApproveTaskAction>(id, serverId, false));
    }
}

void applyProgress(const SnapshotStorage& snapshot) {
    PlayerEnergyInfo energy;
    energy.energy = snapshot.energy;
    // The snapshot holds no time for the next energy, so it is set to now.
    energy.nextEnergyTime = BackendTime::Now();
    std::vector<Ref<PendingAction>> actions{
        makeRef<TutorialStatusSaveAction>(snapshot.tutorialStatuses),
        makeRef<EnergyStatusSaveAction>(energy),
        makeRef<ExperienceSaveAction>(PlayerExperience{snapshot.level, snapshot.experience})};
    for (const Ref<PlayerBoardTasks>& tasks : snapshot.boardTasks) {
        actions.push_back(makeRef<BoardTasksSavePendingAction>(*tasks, true));
    }
    for (const PlayerExperienceLock& lock : snapshot.experienceLocks) {
        actions.push_back(makeRef<ExperienceLockSaveAction>(lock));
    }
    ApiPendingActions::Instance().addActions(actions);
}

void applyCoins(int coins) {
    CoinsManager& wallet = CoinsManager::Instance();
    // Emptied first, as the cheat adds to what is there: with 300 in the wallet and 50 in the
    // snapshot, the balance goes to 0 and then to 50.
    wallet.subtractCoins(SOURCE, wallet.coinsQuantity(), RefererCategory::Unknown);
    wallet.cheatAddCoins(coins);
}

void applyData(const SnapshotStorage& snapshot) {
    applyBoard(snapshot);
    std::ranges::for_each(snapshot.completedTasks, applyMapTasks);
    applyProgress(snapshot);
    applyCoins(snapshot.coins);
    // The managers read most of this only when they start.
    EachSecond::waitSeconds(SECOND_RELOAD_DELAY, [] { LoadGame::reloadGame(); });
}

} // namespace

namespace MergeSnapshotsUtilities {

const Snapshots& getSnapshots() {
    return storedSnapshots();
}

SnapshotStorage createSnapshot(std::string name) {
    // There must be a current player; the snapshot widget is active only while there is one.
    const MergePlayer& player = *LocalApi::Instance().currentPlayer();
    const SnapshotStorage snapshot{
        .name = std::move(name),
        .gameVersion = GameConfig::GameVersion(),
        .table = MergeTablesManager::Instance().getMainTableController()->lastTable().value(),
        .completedTasks = getCompletedTasks(),
        .tutorialStatuses = *player.tutorialStatuses,
        .energy = player.energyInfo->energy,
        .snapshotTime = BackendTime::Now(),
        .level = player.experienceInfo->level,
        .experience = player.experienceInfo->experience,
        .coins = CoinsManager::Instance().coinsQuantity(),
        .boardTasks = *player.boardTasks,
        .experienceLocks = *player.experienceLocks};
    // Read back, so that it shares nothing with the game that goes on.
    return JSONType(snapshot.toJSON()).as<SnapshotStorage>();
}

// A name already in use is not replaced: both entries stay, and deleteSnapshot() removes them
// together if the version is the same too.
void addSnapshot(SnapshotStorage snapshot) {
    storedSnapshots().push_back(std::move(snapshot));
    sort(storedSnapshots());
    store();
}

void importSnapshot(const std::string& text) {
    const JSONObject json(text);
    SnapshotStorage snapshot;
    snapshot.fromJSON(json);
    if (!snapshot.gameVersion.empty() && !snapshot.name.empty() && json.hasKey("table")) {
        addSnapshot(std::move(snapshot));
    }
}

// Taken by value, so that a caller may pass an entry of getSnapshots() itself; a reference to it
// would change under the comparison as the list closes up.
void deleteSnapshot(SnapshotStorage snapshot) {
    std::erase_if(storedSnapshots(), [&](const SnapshotStorage& stored) {
        return stored.name == snapshot.name && stored.gameVersion == snapshot.gameVersion;
    });
    store();
}

Task<void> applySnapshot(SnapshotStorage snapshot) {
    // Without a device id the backend is not asked, and the reset is local only. If the backend
    // refuses, the function leaves before anything local has changed.
    if (ApiUserId::hasDeviceId() && !co_await ApiV2::Instance().resetProgress()) {
        Log::error("Snapshot failed");
        co_return;
    }
    LocalApi::Instance().resetProgress();
    // Captured by value, because the task may run after this coroutine and its parameter are gone.
    const auto apply = LoadingTaskV2::create("ApplySnapshot", [snapshot] { applyData(snapshot); });
    LoadGame::reloadGame(LoadingTaskV2::createWeighted(
        "MergeSnapshot", {{LoadGame::getOpenFirstSceneTask(), 99}, {apply, 1}}));
}

void switchToOldKey() {
    // Replacing the whole Shelf drops the cached list too, so the next read goes to the other key.
    // Later saves go there as well, and nothing here switches back.
    processWide<Shelf>() = {.useOldKey = true, .cached = {}};
}

} // namespace MergeSnapshotsUtilities

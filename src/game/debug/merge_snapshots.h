#pragma once

#include "board/model/merge_table.h"
#include "economy/experience/player_experience.h"
#include "platform/base/task.h"
#include "tutorials/tutorial_statuses.h"
#include "world/board_tasks/player_board_tasks.h"

struct SnapshotEpisodeTasks {
    std::string episodeId;
    std::vector<int> completedTasks;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The main board and the player's progress, as a tester has put them aside.
struct SnapshotStorage {
    std::string name;
    std::string gameVersion;
    Ref<MergeTable> table;
    std::vector<SnapshotEpisodeTasks> completedTasks;
    AllTutorialStatuses tutorialStatuses;
    int energy = 0;
    BackendTime snapshotTime;
    int level = 0;
    int experience = 0;
    int coins = 0;
    std::vector<Ref<PlayerBoardTasks>> boardTasks;
    std::vector<PlayerExperienceLock> experienceLocks;

    std::string displayName() const { return "(" + gameVersion + ") " + name; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// Keeps snapshots on the device, and puts the game back to one of them.
namespace MergeSnapshotsUtilities {

/// By game version, then by name.
const std::vector<SnapshotStorage>& getSnapshots();
/// Of the game as it is now. It is not stored.
SnapshotStorage createSnapshot(std::string name);
void addSnapshot(SnapshotStorage snapshot);
/// Ignores a text that lacks the game version, the name or the board.
void importSnapshot(const std::string& text);
/// Removes every snapshot of that name and version.
void deleteSnapshot(SnapshotStorage snapshot);
/// Resets the player's progress, here and on the backend, and rebuilds it.
Task<void> applySnapshot(SnapshotStorage snapshot);
/// From now on uses the list that earlier builds kept.
void switchToOldKey();

} // namespace MergeSnapshotsUtilities

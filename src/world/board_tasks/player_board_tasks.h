#pragma once

#include "backend/pending/pending_action.h"
#include "core/json/json_support.h"

/// How far the player has come in one chain.
struct PlayerChainState {
    int chainId = 0;
    /// Also the position of the chain's current task.
    int completedTasks = 0;
    /// Of an unlimited chain: one more than `completedTasks` while its current task is on offer.
    int unlockedTasks = 0;
    /// 1 when the current task asks for every item one level higher.
    int complexity = 0;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    bool operator==(const PlayerChainState&) const = default;
};

/// The player's progress in the chains of one task package.
class PlayerBoardTasks : public JSONSupport {
public:
    const PlayerChainState* findChainState(int chainId) const;
    /// Adds an empty state if there is none. Good until the next is added.
    PlayerChainState& getChainState(int chainId);

    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    std::string tasksId;
    /// In the order in which they were finished.
    std::vector<int> completedChains;
    std::vector<PlayerChainState> chainStates;
    /// Renewed by every save.
    Guid revision = Guid::random();
};

PlayerBoardTasks& getOrCreateBoardTasks(MergePlayer& player, const std::string& tasksId);

struct TasksPackage;

namespace BoardTasksUtilities {
/// Moves finished chains to `completedChains`, and drops the states that mean nothing any more.
void normalizeTasks(PlayerBoardTasks& record, const TasksPackage& package);
/// Merges a save into the record. Only with `overrideCompletedTasks` can progress go back.
void overrideTasks(PlayerBoardTasks& record, const PlayerBoardTasks& saved,
                   bool overrideCompletedTasks);
} // namespace BoardTasksUtilities

/// Saves one package's progress as it is now.
class BoardTasksSavePendingAction : public MergePendingAction {
public:
    BoardTasksSavePendingAction(const PlayerBoardTasks& boardTasks, bool overrideCompletedTasks)
        : boardTasks_(boardTasks), overrideCompletedTasks_(overrideCompletedTasks) {}

    std::string_view actionId() const override { return "merge.board-tasks.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override;
    /// Inherits the override, or the server would never hear that a chain has started again.
    void onReplacing(const PendingAction& old) override;

private:
    PlayerBoardTasks boardTasks_;
    bool overrideCompletedTasks_;
};

/// Takes one package back to its start.
class BoardTasksResetPendingAction : public MergePendingAction {
public:
    explicit BoardTasksResetPendingAction(std::string tasksId) : tasksId_(std::move(tasksId)) {}

    std::string_view actionId() const override { return "merge.board-tasks.reset"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"tasksId", tasksId_}}; }
    void updatePlayer(MergePlayer& player) override;

private:
    std::string tasksId_;
};

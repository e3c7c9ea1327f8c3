/*
 * Stores a player's progress in a task package, converts it to and from JSON, and merges saved
 * progress into a player. A chain under way has a state with its counts; normalizeTasks turns the
 * state of a finished chain into an id in completedChains. Saves travel as pending actions that
 * carry the whole record, and overrideTasks applies them to the player. That lets a newer save
 * stand in for an older one of the same package.
 */
#include "world/board_tasks/player_board_tasks.h"

#include "backend/player/merge_player.h"
#include "backend/player/section_definition.h"
#include "platform/base/lists.h"
#include "task_catalog/tasks_package.h"

namespace {

auto isStateOf(int chainId) {
    return [chainId](const PlayerChainState& state) { return state.chainId == chainId; };
}

// Keeps ids unique, so a chain that is marked again is not counted twice.
void markCompleted(PlayerBoardTasks& record, int chainId) {
    if (!Lists::contains(record.completedChains, chainId)) {
        record.completedChains.push_back(chainId);
    }
}

} // namespace

JSONObject PlayerChainState::toJSON() const {
    // The keys must match those in fromJSON, or a field would be lost on the way back.
    return {{"chainId", chainId},
            {"completedTasks", completedTasks},
            {"unlockedTasks", unlockedTasks},
            {"complexity", complexity}};
}

void PlayerChainState::fromJSON(const JSONObject& json) {
    json.read("chainId", chainId).read("completedTasks", completedTasks);
    json.read("unlockedTasks", unlockedTasks).read("complexity", complexity);
}

// Returns null for a chain without a state and adds nothing, unlike getChainState.
const PlayerChainState* PlayerBoardTasks::findChainState(int chainId) const {
    return Lists::findIf(chainStates, isStateOf(chainId));
}

PlayerChainState& PlayerBoardTasks::getChainState(int chainId) {
    PlayerChainState* state = Lists::findIf(chainStates, isStateOf(chainId));
    // The reference points into chainStates, so do not keep it while states are added or erased.
    return state ? *state : chainStates.emplace_back(PlayerChainState{chainId});
}

JSONObject PlayerBoardTasks::toJSON() const {
    return {{"tasksId", tasksId},
            {"completedChains", completedChains},
            {"chainStates", chainStates},
            {"revision", revision}};
}

void PlayerBoardTasks::fromJSON(const JSONObject& json) {
    json.read("tasksId", tasksId).read("completedChains", completedChains);
    json.read("chainStates", chainStates).read("revision", revision);
}

PlayerBoardTasks& getOrCreateBoardTasks(MergePlayer& player, const std::string& tasksId) {
    for (const Ref<PlayerBoardTasks>& record : *player.boardTasks) {
        if (record->tasksId == tasksId) {
            return *record;
        }
    }
    // Records are held by Ref, so a reference returned earlier stays valid when the list grows.
    PlayerBoardTasks& record = *player.boardTasks->emplace_back(makeRef<PlayerBoardTasks>());
    record.tasksId = tasksId;
    return record;
}

void BoardTasksUtilities::normalizeTasks(PlayerBoardTasks& record, const TasksPackage& package) {
    // Marks before erasing, because the count in the state is the evidence that the chain is
    // finished. A chain of 5 with 5 done ends up as an id in completedChains without a state. Ids
    // that the package lacks are not marked; their states are just erased.
    for (const PlayerChainState& state : record.chainStates) {
        if (package.chains.contains(state.chainId) &&
            state.completedTasks >= package.getTasksInChain(state.chainId)) {
            markCompleted(record, state.chainId);
        }
    }
    std::erase_if(record.chainStates, [&](const PlayerChainState& state) {
        return !package.chains.contains(state.chainId) ||
               Lists::contains(record.completedChains, state.chainId);
    });
}

void BoardTasksUtilities::overrideTasks(PlayerBoardTasks& record, const PlayerBoardTasks& saved,
                                        bool overrideCompletedTasks) {
    // Finished chains are only ever added, with or without the override. They are merged first, so
    // isCompleted below knows those of both records.
    for (const int chainId : saved.completedChains) {
        markCompleted(record, chainId);
    }
    const auto isCompleted = [&](int id) { return Lists::contains(record.completedChains, id); };
    std::erase_if(record.chainStates, [&](const PlayerChainState& state) {
        // With the override, a state missing from the save is dropped here too, which is how a
        // forgotten position reaches the player.
        return overrideCompletedTasks ? !saved.findChainState(state.chainId)
                                      : isCompleted(state.chainId);
    });
    for (const PlayerChainState& from : saved.chainStates) {
        if (!isCompleted(from.chainId)) {
            PlayerChainState& state = record.getChainState(from.chainId);
            // With 4 done in the record and 2 in the save, the override gives 2 and the plain
            // merge keeps 4, so an older save cannot take progress back.
            state.completedTasks = overrideCompletedTasks
                                       ? from.completedTasks
                                       : std::max(state.completedTasks, from.completedTasks);
            state.unlockedTasks = from.unlockedTasks;
        }
    }
}

JSONObject BoardTasksSavePendingAction::getActionParams() const {
    return {{"boardTasks", boardTasks_}, {"overrideCompletedTasks", overrideCompletedTasks_}};
}

void BoardTasksSavePendingAction::updatePlayer(MergePlayer& player) {
    // The record is looked up by tasksId in the player passed in, so the action does not depend on
    // the player object it was made from.
    BoardTasksUtilities::overrideTasks(getOrCreateBoardTasks(player, boardTasks_.tasksId),
                                       boardTasks_, overrideCompletedTasks_);
}

bool BoardTasksSavePendingAction::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const BoardTasksSavePendingAction*>(&old);
    // Saves of other packages must stay queued, since this one carries nothing of theirs.
    return save && save->boardTasks_.tasksId == boardTasks_.tasksId;
}

void BoardTasksSavePendingAction::onReplacing(const PendingAction& old) {
    // The override survives if either save asked for it. Otherwise a restart recorded in the
    // replaced save would be lost to the higher count. The cast relies on shouldReplace having
    // accepted old.
    overrideCompletedTasks_ |=
        static_cast<const BoardTasksSavePendingAction&>(old).overrideCompletedTasks_;
}

void BoardTasksResetPendingAction::updatePlayer(MergePlayer& player) {
    PlayerBoardTasks& record = getOrCreateBoardTasks(player, tasksId_);
    // Empties the record but keeps it in the player's list, with its tasksId.
    record.chainStates.clear();
    record.completedChains.clear();
}

// Instantiated here, where PlayerBoardTasks is a complete type.
template class Section<std::vector<Ref<PlayerBoardTasks>>>;

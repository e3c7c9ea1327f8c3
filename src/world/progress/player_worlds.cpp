/*
 * Finds and edits the player's saved progress, held as plain lists that are searched from end to
 * end. The plain getters return null for a missing entry, while the getOrCreate methods append one
 * and return it for the caller to fill in. Loading goes down the same nesting, from the list of
 * worlds to the tasks and purchases in each.
 */
#include "world/progress/player_worlds.h"

#include "backend/player/section_definition.h"
#include "platform/base/lists.h"

namespace {

void addOnce(std::vector<int>& list, int value) {
    if (!Lists::contains(list, value)) {
        list.push_back(value);
    }
}

// Searching from the back makes the later entry win: with task 7 stored first with decor 11 and
// then with 12, the one with 12 is found. As a template it serves const and mutable lists alike,
// and the returned pointer is const when the list is.
template <class Tasks>
auto* findLast(Tasks& tasks, int taskId) {
    const auto found = std::find_if(tasks.rbegin(), tasks.rend(), [&](const CompletedTask& task) {
        return task.taskId == taskId;
    });
    return found == tasks.rend() ? nullptr : &*found;
}

auto isProgressOf(int taskId, int serverId) {
    return [=](const DecorPurchaseProgress& progress) {
        return progress.taskId == taskId && progress.serverId == serverId;
    };
}

// The predicate copies the view, not the text behind it, so the id must stay alive while the
// search runs.
auto isWorld(std::string_view episodeId) {
    return [=](const PlayerWorld& world) { return world.worldId == episodeId; };
}

} // namespace

void CompletedTask::markAsBought(int decor) {
    addOnce(boughtDecors, decor);
}

bool CompletedTask::isBought(int decor) const {
    return Lists::contains(boughtDecors, decor);
}

void CompletedTask::fromJSON(const JSONObject& json) {
    json.read("taskId", taskId).read("serverId", serverId).read("boughtDecors", boughtDecors);
}

void DecorPurchaseProgress::fromJSON(const JSONObject& json) {
    json.read("taskId", taskId).read("serverId", serverId).read("completedSteps", completedSteps);
}

const CompletedTask* PlayerWorld::getTask(int taskId) const {
    return findLast(tasks, taskId);
}

// A new entry starts with serverId 0, below ServerId_Done, so creating one to record a purchase
// does not make the task done.
CompletedTask& PlayerWorld::getOrCreateTask(int taskId) {
    CompletedTask* task = findLast(tasks, taskId);
    return task ? *task : tasks.emplace_back(CompletedTask{taskId});
}

const DecorPurchaseProgress* PlayerWorld::getDecorPurchaseProgress(int taskId, int serverId) const {
    return Lists::findIf(decorsPurchaseProgress, isProgressOf(taskId, serverId));
}

DecorPurchaseProgress& PlayerWorld::getOrCreateDecorPurchaseProgress(int taskId, int serverId) {
    auto* progress = Lists::findIf(decorsPurchaseProgress, isProgressOf(taskId, serverId));
    return progress ? *progress
                    : decorsPurchaseProgress.emplace_back(DecorPurchaseProgress{taskId, serverId});
}

// Does nothing when there is no such progress, so it can be called without checking first.
void PlayerWorld::removeDecorPurchaseProgress(int taskId, int serverId) {
    const auto found = std::find_if(decorsPurchaseProgress.begin(), decorsPurchaseProgress.end(),
                                    isProgressOf(taskId, serverId));
    if (found != decorsPurchaseProgress.end()) {
        decorsPurchaseProgress.erase(found);
    }
}

void PlayerWorld::setClaimedMilestoneReward(int taskId) {
    addOnce(claimedMilestoneRewards, taskId);
}

bool PlayerWorld::isMilestoneRewardClaimed(int taskId) const {
    return Lists::contains(claimedMilestoneRewards, taskId);
}

void PlayerWorld::fromJSON(const JSONObject& json) {
    json.read("worldId", worldId)
        .read("tasks", tasks)
        .read("decorsPurchaseProgress", decorsPurchaseProgress)
        .read("claimedMilestoneRewards", claimedMilestoneRewards);
}

const PlayerWorld* PlayerAllWorlds::getWorld(std::string_view episodeId) const {
    return Lists::findIf(worldsList, isWorld(episodeId));
}

// The new world gets its own copy of the id, so the caller's text need not outlive the call.
PlayerWorld& PlayerAllWorlds::getOrCreateWorld(std::string_view episodeId) {
    PlayerWorld* world = Lists::findIf(worldsList, isWorld(episodeId));
    return world ? *world : worldsList.emplace_back(PlayerWorld{std::string(episodeId)});
}

void PlayerAllWorlds::fromJSON(const JSONObject& json) {
    json.read("worldsList", worldsList);
}

// Generates the section's code in this file, which includes section_definition.h.
template class Section<PlayerAllWorlds>;

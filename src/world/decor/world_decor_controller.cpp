/*
 * Answers questions about owned and shown decors from the player's latest world record, and sends
 * changes off as pending actions. Reads go through worlds_, which onPlayerUpdated swaps as a
 * whole. The change methods only queue an action and do not touch worlds_ themselves, so don't
 * rely on a read straight after a change to show it.
 */
#include "world/decor/world_decor_controller.h"

#include "backend/pending/api_pending_actions.h"
#include "world/content/episode_info.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"

// Starts with an empty record rather than a null one, because worlds() and the lookups dereference
// worlds_ without a check.
WorldDecorController::WorldDecorController(Ref<EpisodesTasksCollection> tasks)
    : worlds_(makeRef<PlayerAllWorlds>()), tasksCollection_(std::move(tasks)) {}

WorldDecorController::~WorldDecorController() = default;

// Must not be given null, for the same reason. Pointers got from earlier lookups should not be
// kept across this call, since the old record may go away with its last Ref.
void WorldDecorController::onPlayerUpdated(const Ref<PlayerAllWorlds>& worlds) {
    worlds_ = worlds;
}

void WorldDecorController::editDecor(const EpisodeTaskId& taskId, int serverId) {
    ApiPendingActions::Instance().addAction(makeRef<ApproveTaskAction>(taskId, serverId, true));
}

void WorldDecorController::buyDecor(const EpisodeTaskId& taskId, int serverId) {
    ApiPendingActions::Instance().addAction(makeRef<BuyNewDecorAction>(taskId, serverId));
}

void WorldDecorController::addDecorPurchaseSteps(const EpisodeTaskId& taskId, int serverId,
                                                 int stepsCount) {
    ApiPendingActions::Instance().addAction(
        makeRef<AddDecorPurchaseStepsAction>(taskId, serverId, stepsCount));
}

void WorldDecorController::completeDecorPurchaseProgress(const EpisodeTaskId& taskId,
                                                         int serverId) {
    ApiPendingActions::Instance().addAction(
        makeRef<CompleteDecorPurchaseProgressAction>(taskId, serverId));
}

// Null covers both an episode without a world and a world without progress for this decor.
const DecorPurchaseProgress*
WorldDecorController::getDecorPurchaseProgress(const EpisodeTaskId& taskId, int serverId) const {
    const PlayerWorld* world = worlds_->getWorld(taskId.episodeId);
    return world ? world->getDecorPurchaseProgress(taskId.taskId, serverId) : nullptr;
}

// A result of 0 means either no progress record or a record with no steps completed; use
// getDecorPurchaseProgress to tell them apart.
int WorldDecorController::getDecorPurchaseSteps(const EpisodeTaskId& taskId, int serverId) const {
    const DecorPurchaseProgress* progress = getDecorPurchaseProgress(taskId, serverId);
    return progress ? progress->completedSteps : 0;
}

// Without an entry for the task the answer is false for any serverId.
bool WorldDecorController::isDecorBought(const EpisodeTaskId& taskId, int serverId) const {
    const CompletedTask* entry = findEntry(taskId);
    return entry && entry->isBought(serverId);
}

int WorldDecorController::getCurrentServerId(const EpisodeTaskId& taskId) const {
    const CompletedTask* entry = findEntry(taskId);
    return entry ? entry->serverId : 0;
}

bool WorldDecorController::isEpisodeMilestoneRewardClaimed(const EpisodeTaskId& taskId) const {
    const PlayerWorld* world = worlds_->getWorld(taskId.episodeId);
    return world && world->isMilestoneRewardClaimed(taskId.taskId);
}

// The id is used in two halves: episodeId picks the world, then taskId picks the entry in it.
const CompletedTask* WorldDecorController::findEntry(const EpisodeTaskId& taskId) const {
    const PlayerWorld* world = worlds_->getWorld(taskId.episodeId);
    return world ? world->getTask(taskId.taskId) : nullptr;
}

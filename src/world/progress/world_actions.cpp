/*
 * Turns each map-task change into request parameters and applies the same change to the player's
 * own progress. `updatePlayer` fetches or creates the world named by `worldId_` and passes it to
 * the subclass's `updateWorld`, so an action changes one world only. Tasks and decor progress are
 * fetched or created in the same way, so a first change needs no setup.
 */
#include "world/progress/world_actions.h"

#include "backend/player/player.h"
#include "world/progress/player_worlds.h"

void WorldTaskAction::updatePlayer(Player& player) {
    updateWorld(player.worlds->getOrCreateWorld(worldId_));
}

JSONObject ApproveTaskAction::getActionParams() const {
    return {
        {"taskId", taskId_}, {"worldId", worldId_}, {"serverId", serverId_}, {"isEdit", isEdit_}};
}

void ApproveTaskAction::updateWorld(PlayerWorld& world) const {
    CompletedTask& task = world.getOrCreateTask(taskId_);
    // The player may always go back to a decor that was once shown.
    task.markAsBought(task.serverId);
    // This must come after the marking above, which still needs the old id: a task on decor 2
    // approved with decor 5 marks 2 as bought and then holds 5.
    task.serverId = serverId_;
}

JSONObject BuyNewDecorAction::getActionParams() const {
    return {{"taskId", taskId_}, {"serverId", serverId_}, {"worldId", worldId_}};
}

void BuyNewDecorAction::updateWorld(PlayerWorld& world) const {
    world.getOrCreateTask(taskId_).markAsBought(serverId_);
}

JSONObject AddDecorPurchaseStepsAction::getActionParams() const {
    return {{"worldId", worldId_},
            {"taskId", taskId_},
            {"serverId", serverId_},
            {"stepsCount", stepsCount_}};
}

void AddDecorPurchaseStepsAction::updateWorld(PlayerWorld& world) const {
    // Progress is kept per task and decor, so two decors of one task count apart.
    world.getOrCreateDecorPurchaseProgress(taskId_, serverId_).addCompletedSteps(stepsCount_);
}

JSONObject CompleteDecorPurchaseProgressAction::getActionParams() const {
    return {{"worldId", worldId_}, {"taskId", taskId_}, {"serverId", serverId_}};
}

void CompleteDecorPurchaseProgressAction::updateWorld(PlayerWorld& world) const {
    world.removeDecorPurchaseProgress(taskId_, serverId_);
}

JSONObject ClaimEpisodeMilestoneRewardAction::getActionParams() const {
    return {{"taskId", taskId_}, {"worldId", worldId_}};
}

void ClaimEpisodeMilestoneRewardAction::updateWorld(PlayerWorld& world) const {
    world.setClaimedMilestoneReward(taskId_);
}

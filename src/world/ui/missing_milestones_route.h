#pragma once

#include "app/routes/route.h"
#include "economy/rewards/transaction_benefit.h"

class WorldTaskController;

/// Once on each device, hands out the rewards of the first side story that a player earned and
/// did not get.
namespace RavavizoVidoMissingMilestonesRoute {
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

/// Grants, from that line, the milestone rewards of tasks 4 and 11 and the avatar of task 19
/// that the player earned and lacks, and returns them in that order.
std::vector<TransactionBenefit> claimMissingRewards(WorldTaskController& line);
} // namespace RavavizoVidoMissingMilestonesRoute

#pragma once

#include "world/lines/unlock_requirements.h"

#include <span>
#include <vector>

/// What a locked decor of one avatar task waits for: a level or a main-line episode.
struct AvatarDecorItemRequirements : UnlockRequirements {
    /// The task's number within the avatar episode.
    int taskId = 0;
    std::vector<int> serverIds;
};

/// The avatar decors that open later. A decor that no row names is open from the start.
namespace AvatarDecorItemsRequirements {

std::span<const AvatarDecorItemRequirements> avatarItemsRequirements();
/// The first row of that task that names the decor, or none.
const AvatarDecorItemRequirements* getDecorItemRequirements(int taskId, int serverId);

} // namespace AvatarDecorItemsRequirements

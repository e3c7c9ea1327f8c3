#pragma once

#include "world/lines/unlock_requirements.h"

#include <span>

/// What a locked built-in avatar waits for.
struct PlayerAvatarRequirements : UnlockRequirements {
    int avatarId = 0;
};

/// The built-in avatars that open with the story; every other one is free from the start.
namespace PlayerAvatarsRequirements {

/// How many built-in avatars there are, numbered from 1.
inline constexpr int TOTAL_AVATARS = 15;

std::span<const PlayerAvatarRequirements> avatarsRequirements();
/// The first row of that avatar, or none.
const PlayerAvatarRequirements* getAvatarRequirements(int avatarId);

} // namespace PlayerAvatarsRequirements

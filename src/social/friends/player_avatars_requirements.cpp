/*
 * Holds the fixed table that ties some built-in avatars to the episode that must be done first,
 * and looks up an avatar's row in it.
 */
#include "social/friends/player_avatars_requirements.h"

#include <algorithm>
#include <vector>

namespace {

PlayerAvatarRequirements afterEpisode(int avatarId, const char* episodeId) {
    PlayerAvatarRequirements requirements;
    requirements.avatarId = avatarId;
    requirements.doneEpisodeId = episodeId;
    return requirements;
}

} // namespace

std::span<const PlayerAvatarRequirements> PlayerAvatarsRequirements::avatarsRequirements() {
    // Built once, on the first call; the static storage keeps the returned spans and row pointers
    // valid.
    static const std::vector<PlayerAvatarRequirements> table = {
        afterEpisode(6, "episode-1"),  afterEpisode(7, "episode-3"),  afterEpisode(9, "episode-6"),
        afterEpisode(13, "episode-5"), afterEpisode(14, "episode-4"), afterEpisode(8, "episode-2"),
    };
    return table;
}

const PlayerAvatarRequirements* PlayerAvatarsRequirements::getAvatarRequirements(int avatarId) {
    const auto table = avatarsRequirements();
    const auto row = std::ranges::find(table, avatarId, &PlayerAvatarRequirements::avatarId);
    // Null means no condition: 6 finds its row, 10 has none.
    return row == table.end() ? nullptr : &*row;
}

/*
 * Holds the fixed table of avatar decors that open later, and finds the row for a given decor.
 * Rows come from `afterEpisode` or `atLevel`, so each sets one of the two conditions for a group
 * of decors that open together. A server id means something only together with its task, as the
 * same number recurs under several tasks.
 */
#include "avatar/avatar_decor_requirements.h"

#include "platform/base/lists.h"

#include <algorithm>

namespace {

// Leaves `playerLevel` at its default, so the row waits for the episode alone.
AvatarDecorItemRequirements afterEpisode(int taskId, std::vector<int> serverIds,
                                         const char* episodeId) {
    AvatarDecorItemRequirements row;
    row.taskId = taskId;
    row.serverIds = std::move(serverIds);
    row.doneEpisodeId = episodeId;
    return row;
}

// The counterpart for levels: `doneEpisodeId` keeps its default.
AvatarDecorItemRequirements atLevel(int taskId, std::vector<int> serverIds, int level) {
    AvatarDecorItemRequirements row;
    row.taskId = taskId;
    row.serverIds = std::move(serverIds);
    row.playerLevel = level;
    return row;
}

} // namespace

// The table is built on the first call and never changes afterwards, so spans and pointers into it
// stay valid. The first id in a row carries weight: `getUnlockedAvatarDecorItems` takes that
// decor's icon for the whole row, so the row starting 37, 36 is announced with the icon of 37.
std::span<const AvatarDecorItemRequirements>
AvatarDecorItemsRequirements::avatarItemsRequirements() {
    static const std::vector<AvatarDecorItemRequirements> table = {
        afterEpisode(2, {24, 23, 25, 26, 27, 28, 57}, "episode-2"),
        atLevel(2, {37, 36, 38, 39, 40, 46, 58}, 13),
        afterEpisode(2, {41, 42, 43, 44, 45, 47, 59}, "episode-3"),
        afterEpisode(6, {12, 17, 18, 31}, "episode-3"),
        atLevel(6, {21, 22, 23, 33}, 7),
        afterEpisode(6, {24, 25, 26, 34}, "episode-4"),
        atLevel(8, {13, 19, 20, 28}, 9),
        afterEpisode(8, {21, 22, 23, 29}, "episode-2"),
        afterEpisode(8, {24, 25, 26, 30}, "episode-4"),
        atLevel(14, {16}, 9),
        atLevel(14, {12}, 11),
        afterEpisode(14, {13}, "episode-3"),
        atLevel(14, {15}, 12),
        atLevel(10, {13, 19, 20, 30}, 6),
        atLevel(10, {21, 22, 23, 31}, 7),
        afterEpisode(10, {24, 25, 26, 32}, "episode-3"),
        afterEpisode(10, {27, 28, 29, 33}, "episode-4"),
        atLevel(11, {12}, 6),
        atLevel(11, {13}, 10),
        afterEpisode(11, {15}, "episode-3"),
        atLevel(13, {13}, 11),
        afterEpisode(13, {16}, "episode-3"),
        afterEpisode(13, {17}, "episode-4"),
        atLevel(7, {12}, 8),
        afterEpisode(7, {13}, "episode-2"),
        atLevel(15, {15, 16, 17, 27}, 10),
        afterEpisode(15, {18, 19, 20, 28}, "episode-3"),
        afterEpisode(15, {21, 22, 23, 29}, "episode-5"),
        atLevel(15, {24, 25, 26, 30}, 12),
    };
    return table;
}

// Both numbers must match. Task 14 with decor 12 finds the row for level 11, while task 2 with
// decor 12 finds none and gives null, though other tasks do list a 12.
const AvatarDecorItemRequirements*
AvatarDecorItemsRequirements::getDecorItemRequirements(int taskId, int serverId) {
    const auto table = avatarItemsRequirements();
    const auto row = std::ranges::find_if(table, [&](const AvatarDecorItemRequirements& each) {
        return each.taskId == taskId && Lists::contains(each.serverIds, serverId);
    });
    return row == table.end() ? nullptr : &*row;
}

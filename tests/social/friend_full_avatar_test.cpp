/*
 * Checks that a player counts as online for less than ten minutes after the last update, and not
 * at all without one.
 */
#include "backend/player/player_short.h"
#include "social/friends/ui/friend_full_avatar.h"
#include "support/loaded_game.h"

namespace {

using FriendFullAvatarTest = LoadedGameTest;

TEST_F(FriendFullAvatarTest, APlayerSeenInTheLastTenMinutesIsOnline) {
    const struct {
        std::int64_t secondsAgo;
        bool isOnline;
    } cases[] = {{0, true}, {9 * 60, true}, {10 * 60 - 1, true}, {10 * 60, false}, {3600, false}};
    // The limit itself is outside: 599 s is online, 600 s is not. Times are in milliseconds, hence
    // the factor 1000.
    for (const auto& each : cases) {
        PlayerShort player;
        player.updated = BackendTime::BackendNow() - each.secondsAgo * 1000;
        EXPECT_EQ(FriendFullAvatar::isOnline(player), each.isOnline) << each.secondsAgo << " s";
    }
    PlayerShort neverSeen;
    EXPECT_FALSE(FriendFullAvatar::isOnline(neverSeen));
}

} // namespace

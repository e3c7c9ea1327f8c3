/*
 * Fills the avatar widget from a player's short record; the online mark is worked out once, when
 * the player is set.
 */
#include "social/friends/ui/friend_full_avatar.h"

#include "backend/player/player_short.h"
#include "economy/experience/player_experience.h"

REGISTER_COMPONENT(FriendFullAvatar);

bool FriendFullAvatar::isOnline(const IPlayerShort& player) {
    // A player with no recorded time counts as offline; 599,999 ms ago is online, 600,000 ms is
    // not.
    return player.updated.isTimeSet() &&
           BackendTime::BackendNow().timeSince(player.updated) < ONLINE_TIME;
}

void FriendFullAvatar::setPlayer(const IPlayerShort& player) {
    avatarViewer_->changeAvatar(player.profile);
    levelLabel_->setText(std::to_string(player.experienceInfo().level));
    onlineSticker_->setActive(isOnline(player));
}

/*
 * Carries out queued profile changes on the Player record it is given. Each action's
 * `updatePlayer` copies its stored values in, with the avatar and border changes going through the
 * shared helpers.
 */
#include "economy/avatar/avatar_actions.h"

#include "backend/player/player.h"
#include "platform/base/lists.h"

void AvatarPendingActionUtils::setAvatar(Player& player, int avatar) {
    // The viewer looks for a custom avatar first, so a leftover id could hide the number set here.
    // Of the numbers, -3 becomes 1 but 0 stays 0, which the viewer shows as the photo.
    player.profile.customAvatar.clear();
    player.profile.avatar = avatar < 0 ? 1 : avatar;
}

void AvatarPendingActionUtils::setCustomAvatar(Player& player, std::string customAvatar) {
    player.profile.customAvatar = std::move(customAvatar);
}

void AvatarPendingActionUtils::setAvatarStroke(Player& player, int stroke) {
    player.profile.stroke = std::max(stroke, 0);
}

void UnlockAvatarAction::updatePlayer(Player& player) {
    std::vector<std::string>& owned = player.coreData.unlockedAvatars;
    // An empty id or one already owned changes nothing, so applying the action twice leaves one
    // entry.
    if (!avatarId_.empty() && !Lists::contains(owned, avatarId_)) {
        owned.push_back(avatarId_);
    }
}

void ChangeAvatarAction::updatePlayer(Player& player) {
    if (customAvatar_.empty()) {
        AvatarPendingActionUtils::setAvatar(player, avatar_);
    } else {
        AvatarPendingActionUtils::setCustomAvatar(player, customAvatar_);
    }
}

void ChangeNicknameAction::updatePlayer(Player& player) {
    player.profile.nickname = nick_;
    player.profile.petName = petName_;
}

void ChangeStrokeAction::updatePlayer(Player& player) {
    AvatarPendingActionUtils::setAvatarStroke(player, stroke_);
}

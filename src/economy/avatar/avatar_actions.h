#pragma once

#include "backend/pending/pending_action.h"

/// The changes that the avatar's and the border's actions make to the player's profile.
namespace AvatarPendingActionUtils {

/// Also takes the custom avatar off. A negative number gives avatar 1.
void setAvatar(Player& player, int avatar);
void setCustomAvatar(Player& player, std::string customAvatar);
/// A negative number gives the simple border.
void setAvatarStroke(Player& player, int stroke);

} // namespace AvatarPendingActionUtils

/// Adds a custom avatar to those that the player owns.
class UnlockAvatarAction : public PendingAction {
public:
    explicit UnlockAvatarAction(std::string avatarId) : avatarId_(std::move(avatarId)) {}

    std::string_view actionId() const override { return "social.unlock-avatar"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"avatarId", avatarId_}}; }
    void updatePlayer(Player& player) override;

private:
    std::string avatarId_;
};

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

/// Shows a built-in avatar, or a custom one when its id is given.
class ChangeAvatarAction : public PendingAction {
public:
    explicit ChangeAvatarAction(int avatar = 1, std::string customAvatar = {})
        : avatar_(avatar), customAvatar_(std::move(customAvatar)) {}
    static Ref<ChangeAvatarAction> custom(std::string customAvatar) {
        return makeRef<ChangeAvatarAction>(1, std::move(customAvatar));
    }

    std::string_view actionId() const override { return "social.change-avatar"; }
    std::string_view apiVersion() const override { return "2.0"; }
    JSONObject getActionParams() const override {
        return {{"avatar", avatar_}, {"customAvatar", customAvatar_}};
    }
    void updatePlayer(Player& player) override;

private:
    int avatar_;
    std::string customAvatar_;
};

/// The name that others see, and that of the player's pet.
class ChangeNicknameAction : public PendingAction {
public:
    ChangeNicknameAction(std::string nick, std::string petName)
        : nick_(std::move(nick)), petName_(std::move(petName)) {}

    std::string_view actionId() const override { return "social.change-nickname"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"nick", nick_}, {"petName", petName_}}; }
    void updatePlayer(Player& player) override;

private:
    std::string nick_;
    std::string petName_;
};

/// The border around the player's picture.
class ChangeStrokeAction : public PendingAction {
public:
    explicit ChangeStrokeAction(int stroke = 1) : stroke_(stroke) {}

    std::string_view actionId() const override { return "social.change-stroke"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"stroke", stroke_}}; }
    void updatePlayer(Player& player) override;

private:
    int stroke_;
};

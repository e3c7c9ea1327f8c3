#pragma once

#include "economy/avatar/player_avatar_viewer.h"
#include "platform/ui/label.h"

class IPlayerShort;

/// A player's picture in its border, with the level and, while the player has been seen in the
/// last ten minutes, the online mark. `<friendFullAvatar>` in layouts.
class FriendFullAvatar : public Component {
public:
    static constexpr std::int64_t ONLINE_TIME = 600000;

    static bool isOnline(const IPlayerShort& player);
    void setPlayer(const IPlayerShort& player);

private:
    Child<PlayerAvatarViewer> avatarViewer_{this};
    Child<Label> levelLabel_{this, "levelLabel"};
    Child<SceneObject> onlineSticker_{this, "onlineSticker"};
};

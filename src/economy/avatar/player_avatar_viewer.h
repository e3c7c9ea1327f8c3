#pragma once

#include "app/widgets/web_sprite.h"
#include "economy/avatar/avatar_border.h"
#include "platform/ui/widgets.h"

struct PlayerProfile;

/// Shows a player's picture inside its border: a custom avatar, a built-in one, or the photo.
class PlayerAvatarViewer : public Component {
public:
    /// The address of the profile's photo; one that the backend gives as its own path is on it.
    static std::string photoAddress(const PlayerProfile& profile);

    void changeAvatar(const PlayerProfile& profile);
    void setAvatarImage(const PlayerProfile& profile);
    void setAvatar(const Ref<Sprite>& sprite);
    /// An unknown border shows as the simple one.
    void setPhotoBorder(BorderType stroke);

    WebSprite& photo() const { return *photo_; }

private:
    Child<WebSprite> photo_{this};
    OptionalChild<StateLayout> photoBorderLayout_{this};
};

/// Keeps the viewer on its object showing the current player.
class PlayerAvatarAutoUpdate : public Component {
private:
    struct Look {
        int avatar;
        std::string customAvatar;
        int stroke;

        bool operator==(const Look&) const = default;
    };

    void onFirstFrame() override;
    void updateAvatar(const PlayerProfile& profile);

    Child<PlayerAvatarViewer> avatar_{this};
    std::optional<Look> lastLook_;
};

/*
 * Draws a profile's picture and border, and redraws them when the player's record changes. The
 * auto-update component subscribes on its first frame and passes a profile on to the viewer only
 * when its look differs from the last one drawn. The viewer then picks the picture in a fixed
 * order: custom avatar, built-in avatar, photo.
 */
#include "economy/avatar/player_avatar_viewer.h"

#include "app/config/game_config.h"
#include "app/icons/global_icon_storage.h"
#include "backend/player/api.h"

REGISTER_COMPONENT(PlayerAvatarViewer);
REGISTER_COMPONENT(PlayerAvatarAutoUpdate);

std::string PlayerAvatarViewer::photoAddress(const PlayerProfile& profile) {
    // Only a path with a leading slash gets the backend's base address; any other text, even an
    // empty one, comes back unchanged.
    if (profile.photo.starts_with('/')) {
        return GameConfig::NewBackendConfig().apiBaseUrl + profile.photo;
    }
    return profile.photo;
}

void PlayerAvatarViewer::changeAvatar(const PlayerProfile& profile) {
    setAvatarImage(profile);
    setPhotoBorder(static_cast<BorderType>(profile.stroke));
}

void PlayerAvatarViewer::setAvatarImage(const PlayerProfile& profile) {
    const GlobalIconStorage& icons = GlobalIconStorage::Instance();
    if (const Ref<Sprite> custom = icons.customAvatars.getIcon(profile.customAvatar)) {
        setAvatar(custom);
        return;
    }
    setAvatar(icons.getDefaultAvatar(profile.avatar));
    // Numbers below 1 stand for the photo. The default sprite is set first, and the address after
    // it, since `setAvatar` would otherwise set its sprite over the photo's.
    if (profile.avatar < 1) {
        photo_->setSpriteUrl(photoAddress(profile));
    }
}

void PlayerAvatarViewer::setAvatar(const Ref<Sprite>& sprite) {
    photo_->setSprite(sprite);
    if (auto* button = photo_->sceneObject().component<Button>()) {
        button->setAllSprites(sprite);
    }
}

void PlayerAvatarViewer::setPhotoBorder(BorderType stroke) {
    if (photoBorderLayout_) {
        // The border is cast from a stored integer, so it may match no enumerator; 7, for example,
        // ends up as `Simple`.
        photoBorderLayout_->setState(stroke == BorderType::Vip ? stroke : BorderType::Simple);
    }
}

void PlayerAvatarAutoUpdate::onFirstFrame() {
    avatar_->photo().setPutInCache(true);
    Api::Instance().playerUpdate.subscribe(this, [this](const Ref<Player>& player) {
        if (player) {
            updateAvatar(player->profile);
        }
    });
}

void PlayerAvatarAutoUpdate::updateAvatar(const PlayerProfile& profile) {
    const Look look{profile.avatar, profile.customAvatar, profile.stroke};
    // `exchange` stores the new look and returns the old one. Before the first update the old one
    // is empty, which equals no look, so the first profile is drawn.
    if (std::exchange(lastLook_, look) != look) {
        avatar_->changeAvatar(profile);
    }
}

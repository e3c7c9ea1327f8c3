/*
 * Finds room pictures in the episode's atlas: "lamp" is sought as "room/lamp", while the warning
 * gives the bare name.
 */
#include "world/content/episode_room_sprites.h"

#include "platform/base/log.h"
#include "platform/device/bundles.h"

Ref<Sprite> EpisodeRoomSprites::getSprite(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    const Ref<Sprite> sprite = atlas_->sprite(fmt::format("room/{}", name));
    if (!sprite) {
        Log::warning("Key is missing {}", name);
    }
    return sprite;
}

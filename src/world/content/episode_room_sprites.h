#pragma once

#include "platform/base/object.h"

#include <string_view>

class Sprite;
class SpriteAtlas;

/// The pictures of one episode's room: those under "room/" in the episode's bundle.
class EpisodeRoomSprites : public Object {
public:
    explicit EpisodeRoomSprites(Ref<SpriteAtlas> atlas) : atlas_(std::move(atlas)) {}

    /// Empty for the empty name and, with a warning, for an unknown one.
    Ref<Sprite> getSprite(std::string_view name) const;

private:
    Ref<SpriteAtlas> atlas_;
};

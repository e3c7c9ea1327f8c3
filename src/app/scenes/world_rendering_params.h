/*
 * Bundles what is chosen before the map opens: the episode, a function that may work out a
 * starting position from the room, and what starts hidden.
 */
#pragma once

#include "platform/base/callback.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"

#include <optional>

class EpisodeInfo;
class IShownRoom;

/// How the map opens on a world.
struct WorldRenderingParams {
    using MapInitialPositionGenerator = Callback<std::optional<Vec2>(const IShownRoom& renderer)>;

    MapInitialPositionGenerator mapInitialPosition;
    Ref<EpisodeInfo> episodeInfo;
    bool startWithHiddenHero = false;
    bool startWithHiddenPins = false;
};

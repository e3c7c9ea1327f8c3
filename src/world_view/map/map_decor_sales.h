#pragma once

#include "platform/base/callback.h"

#include <string>
#include <string_view>
#include <vector>

enum class EpisodeMainSceneTabType;

/// A decor sale that the map advertises on its episode's hero: the template of its pins, the
/// custom pins of the hero on which they stand, each on its tab, and what a tap on one opens.
struct MapDecorSale {
    struct Pin {
        std::string pinId;
        EpisodeMainSceneTabType tabType;
    };

    std::string pinTemplateId;
    std::vector<Pin> pins;
    CallbackVoid open;
};

/// The decor sales that run for an episode, for its map's pins. The sales answer it, wired by the
/// roof, so that the map includes nothing of theirs.
class IMapDecorSales {
public:
    virtual ~IMapDecorSales() = default;

    /// In the order of the running sales; only those with pins of their own.
    virtual std::vector<MapDecorSale> runningSales(std::string_view episodeId) const = 0;
};

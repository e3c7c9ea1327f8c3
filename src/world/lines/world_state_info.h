#pragma once

#include "app/scenes/world_rendering_params.h"
#include "platform/base/object.h"

class EpisodeInfo;
class WorldTaskController;

/// Whose world the renderer shows, and what the viewer may do in it.
class WorldStateInfo {
public:
    WorldStateInfo() = default;
    static WorldStateInfo ofPlayer(WorldRenderingParams config,
                                   Ref<WorldTaskController> taskController);
    /// A friend's avatar episode, from a copy of that line over the friend's record.
    static WorldStateInfo ofFriend(Ref<WorldTaskController> taskController);

    const Ref<WorldTaskController>& taskController() const { return taskController_; }
    const WorldRenderingParams& config() const { return config_; }
    /// Empty for a line without episodes.
    const Ref<EpisodeInfo>& episodeInfo() const { return config_.episodeInfo; }
    bool areClicksAllowed() const { return isOwn_; }
    /// Whether task pins are shown.
    bool isWorldUIAllowed() const { return isOwn_; }

private:
    WorldRenderingParams config_;
    Ref<WorldTaskController> taskController_;
    bool isOwn_ = false;
};

#pragma once

#include "app/scenes/world_rendering_params.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/named_enum.h"
#include "platform/base/object.h"

class MapScene;
class WorldTaskController;
/// The four views of an episode, which the world names.
enum class EpisodeMainSceneTabType;

/// Where a visit to a friend started.
NAMED_ENUM(FriendVisitSceneReferrer, MainEpisodeScene, AvatarEpisodeScene);

/// How to open the map.
struct ChooseLevelSceneParams {
    /// The line to show; empty for the main one.
    Ref<WorldTaskController> taskController;
    /// Without them, the episode that the line showed last.
    std::optional<WorldRenderingParams> worldRenderingParams;
    std::optional<EpisodeMainSceneTabType> episodeTab;
    /// Runs in place of the start routes, once the map is fully visible.
    Callback<void(MapScene&)> customRoute;
    /// Runs in place of `customRoute` when the episode could not be shown.
    CallbackVoid onCustomRouteDropped;
    bool allowTaskPopUp = true;
    bool startWithHiddenUI = false;
    bool startWithHiddenIconsPanel = false;
    /// Tries the episode's download again although it has failed.
    bool forceDownloadEpisodeDependencies = false;
    bool openFriendsPopUp = false;
    FriendVisitSceneReferrer friendVisitReferrer = FriendVisitSceneReferrer::MainEpisodeScene;
};

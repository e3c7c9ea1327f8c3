#pragma once

#include "core/callbacks/callbacks.h"
#include "world/content/episode_tab.h"
#include "world/lines/world_state_info.h"

class ChooseLevelScene;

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
    Callback<void(ChooseLevelScene&)> customRoute;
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

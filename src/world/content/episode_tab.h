#pragma once

#include "task_catalog/task_types.h"

/// The four views of an episode on the map.
NAMED_ENUM(EpisodeMainSceneTabType, Main, Salon, Wardrobe, Room);

namespace EpisodeTaskTypeExtensions {
/// The tab on which tasks of that type play.
EpisodeMainSceneTabType toEpisodeSceneTabType(EpisodeTaskType type);
} // namespace EpisodeTaskTypeExtensions

namespace EpisodeMainSceneTabTypeExtensions {
/// The type of the tasks that play on the tab; none for `Main`.
std::optional<EpisodeTaskType> toEpisodeTaskType(EpisodeMainSceneTabType tab);
} // namespace EpisodeMainSceneTabTypeExtensions

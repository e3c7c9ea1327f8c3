/*
 * Maps task types to map tabs and back. Three pairs match both ways.
 */
#include "world/content/episode_tab.h"

// Types without a tab of their own share `Main`, so the way back from there cannot tell them apart
// and gives none.
EpisodeMainSceneTabType EpisodeTaskTypeExtensions::toEpisodeSceneTabType(EpisodeTaskType type) {
    switch (type) {
    case EpisodeTaskType::RoomDecoration:
        return EpisodeMainSceneTabType::Room;
    case EpisodeTaskType::Makeup:
        return EpisodeMainSceneTabType::Salon;
    case EpisodeTaskType::Clothes:
        return EpisodeMainSceneTabType::Wardrobe;
    default:
        return EpisodeMainSceneTabType::Main;
    }
}

std::optional<EpisodeTaskType>
EpisodeMainSceneTabTypeExtensions::toEpisodeTaskType(EpisodeMainSceneTabType tab) {
    switch (tab) {
    case EpisodeMainSceneTabType::Room:
        return EpisodeTaskType::RoomDecoration;
    case EpisodeMainSceneTabType::Salon:
        return EpisodeTaskType::Makeup;
    case EpisodeMainSceneTabType::Wardrobe:
        return EpisodeTaskType::Clothes;
    default:
        return std::nullopt;
    }
}

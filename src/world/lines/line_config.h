#pragma once

#include "platform/base/named_enum.h"
#include "world/lines/unlock_requirements.h"

enum class MissionType;
enum class RefererCategory;

/// Which label the task pop-up shows while a line has no task to offer.
NAMED_ENUM(WaitForTasksLabelType, Default, MainTasks, RavavizoVido);

/// The variant of the map's button panel.
NAMED_ENUM(EpisodeSceneUILayout, Default, AvatarEpisode, RavavizoVidoEpisode);

/// The buttons that the map has while it shows a line.
struct EpisodeSceneButtons {
    EpisodeSceneUILayout layout = EpisodeSceneUILayout::Default;
    bool hasTaskButton = false;
    bool hasSocialButton = false;
    bool hasSingleFriendsButton = false;
    bool hasPlayButton = false;
    bool hasBackToMainEpisodeButton = false;
    bool hasRavavizoVidoButton = false;
    bool hasMainEpisodeButton = false;
};

/// What tells one episode line from the others.
struct WorldTaskControllerConfig {
    std::string_view controllerId;
    WaitForTasksLabelType waitForTasksLabelType = WaitForTasksLabelType::Default;
    MissionType taskAnalyticsType;
    RefererCategory refererCategory;
    EpisodeSceneButtons episodeSceneUILayout;
    std::optional<UnlockRequirements> unlockRequirements;
    /// The lines whose finishable tasks this one's badge counts too.
    std::vector<std::string_view> additionalTaskControllers;
    /// Whether the task pop-up lists this line's tasks when opened on it, and not the main line's.
    bool isForNomineesTab = true;
};

WorldTaskControllerConfig mainWorldTaskControllerConfig();
WorldTaskControllerConfig ravavizoVidoWorldTaskControllerConfig();
WorldTaskControllerConfig zodidavidIvedaWorldTaskControllerConfig();
WorldTaskControllerConfig avatarWorldTaskControllerConfig();

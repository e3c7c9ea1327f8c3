/*
 * Builds the settings that set the episode lines apart, as fresh values on each call.
 * WorldTaskController keeps its own copy and reads its id, its tasks' analytics type and the lines
 * its badge adds from there. The ids are held as string views, so the text behind them must
 * outlive every config.
 */
#include "world/lines/line_config.h"

#include "analytics/analytics_types.h"
#include "economy/referer.h"
#include "task_catalog/task_controller.h"

namespace {

// A button not named in these constants keeps its default of false, so a new one stays hidden
// until it is set here.
constexpr EpisodeSceneButtons MAIN_BUTTONS{.layout = EpisodeSceneUILayout::Default,
                                           .hasTaskButton = true,
                                           .hasSocialButton = true,
                                           .hasPlayButton = true,
                                           .hasRavavizoVidoButton = true};

// Two lines share this set, so a change here shows on both.
constexpr EpisodeSceneButtons SIDE_STORY_BUTTONS{.layout =
                                                     EpisodeSceneUILayout::RavavizoVidoEpisode,
                                                 .hasTaskButton = true,
                                                 .hasSocialButton = true,
                                                 .hasPlayButton = true,
                                                 .hasMainEpisodeButton = true};

constexpr EpisodeSceneButtons AVATAR_BUTTONS{.layout = EpisodeSceneUILayout::AvatarEpisode,
                                             .hasSingleFriendsButton = true,
                                             .hasBackToMainEpisodeButton = true};

} // namespace

WorldTaskControllerConfig mainWorldTaskControllerConfig() {
    // There are no unlock requirements here: episode and task conditions are checked against the
    // main line, so one of those would make it wait for itself. The additional line only raises
    // the badge: 2 ready tasks here and 1 there make 3.
    return {.controllerId = WorldTaskControllerId::MAIN,
            .waitForTasksLabelType = WaitForTasksLabelType::MainTasks,
            .taskAnalyticsType = MissionType::FaceliftTask,
            .refererCategory = RefererCategory::MapTask,
            .episodeSceneUILayout = MAIN_BUTTONS,
            .additionalTaskControllers = {WorldTaskControllerId::RAVAVIZO_VIDO}};
}

WorldTaskControllerConfig ravavizoVidoWorldTaskControllerConfig() {
    // Opens when the main line counts the whole of "episode-2" as done.
    return {.controllerId = WorldTaskControllerId::RAVAVIZO_VIDO,
            .waitForTasksLabelType = WaitForTasksLabelType::RavavizoVido,
            .taskAnalyticsType = MissionType::Event1Task,
            .refererCategory = RefererCategory::Event1Task,
            .episodeSceneUILayout = SIDE_STORY_BUTTONS,
            .unlockRequirements = UnlockRequirements{.doneEpisodeId = "episode-2"}};
}

WorldTaskControllerConfig zodidavidIvedaWorldTaskControllerConfig() {
    // Waits for one task, number 18 of "episode-2", so it can open while other tasks of that
    // episode are unfinished.
    return {.controllerId = WorldTaskControllerId::ZODIDAVID_IVEDA,
            .taskAnalyticsType = MissionType::Event2Task,
            .refererCategory = RefererCategory::Event2Task,
            .episodeSceneUILayout = SIDE_STORY_BUTTONS,
            .unlockRequirements = UnlockRequirements{.doneTaskId = EpisodeTaskId{"episode-2", 18}},
            .isForNomineesTab = false};
}

WorldTaskControllerConfig avatarWorldTaskControllerConfig() {
    // Depends on the player's level alone: 6 keeps the line locked, 7 opens it.
    return {.controllerId = WorldTaskControllerId::AVATAR,
            .taskAnalyticsType = MissionType::AvatarTask,
            .refererCategory = RefererCategory::AvatarTask,
            .episodeSceneUILayout = AVATAR_BUTTONS,
            .unlockRequirements = UnlockRequirements{.playerLevel = 7}};
}

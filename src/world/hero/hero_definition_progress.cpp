#include "world/hero/hero_definition.h"

#include "world/content/episode_info.h"
#include "world/lines/world_task_controller.h"

#include <algorithm>

// What of a hero a line's progress allows: her requirements and idle animations. Kept apart from
// the records, so that the content stands below the lines that read it.

bool IdleAnimationRequirement::isRequirementFulfilled(const WorldTaskController& controller,
                                                      const EpisodeInfo& episode) const {
    const bool isDone = controller.isMapTaskDone({episode.episodeId(), taskId});
    return isDone == (taskStatus == EpisodeTaskStatus::Done);
}

bool HeroIdleAnimation::isIdleAnimationActive(const WorldTaskController* controller,
                                              const EpisodeInfo* episode) const {
    return std::all_of(requirements.begin(), requirements.end(), [&](const auto& requirement) {
        return controller && episode && requirement.isRequirementFulfilled(*controller, *episode);
    });
}

std::vector<std::string> HeroDefinitionExtensions::selectActiveIdleAnimations(
    const std::vector<HeroIdleAnimation>& animations, const WorldTaskController* controller,
    const EpisodeInfo* episode) {
    std::vector<std::string> clips;
    for (const HeroIdleAnimation& animation : animations) {
        if (animation.isIdleAnimationActive(controller, episode)) {
            clips.push_back(animation.idleAnimation);
        }
    }
    return clips;
}

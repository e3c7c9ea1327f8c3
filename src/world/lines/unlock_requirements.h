#pragma once

#include "app/story/episode_task_id.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the player must have reached for a feature or an item to open. Every part that is given
/// must hold; episodes and tasks are those of the main story line.
struct UnlockRequirements {
    enum class LabelStyle {
        /// "Reach Level 7".
        Full,
        /// "Level 7".
        Simple,
    };

    bool hasEpisodeRequirement() const { return !doneEpisodeId.empty(); }
    bool hasLevelRequirement() const { return playerLevel > 0; }
    bool hasDoneTaskRequirement() const { return doneTaskId.has_value(); }

    bool isEpisodeRequirementDone() const;
    bool isLevelRequirementDone() const;
    bool isTaskRequirementDone() const;
    bool isDone() const;
    /// There is a level to reach, and nothing else stands in the way.
    bool hasOnlyLevelRequirement() const;

    /// One translated line for each part, whether it is met or not.
    std::vector<std::string> getRequirementLabels(LabelStyle style) const;
    std::string getRequirementsLabel(std::string_view labelsSeparator, LabelStyle style) const;

    int playerLevel = 0;
    std::string doneEpisodeId;
    std::optional<EpisodeTaskId> doneTaskId;
};

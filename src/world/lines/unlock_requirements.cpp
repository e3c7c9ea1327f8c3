/*
 * Checks the parts of a requirement against the main line and the player's level, and words them
 * for display. A part that is not given counts as met, so a default-built requirement is done at
 * once. Nothing is stored, so each call reflects the progress of that moment.
 */
#include "world/lines/unlock_requirements.h"

#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "platform/base/strings.h"
#include "world/content/world_game_content.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"

namespace {

Ref<EpisodePackage> findEpisode(std::string_view id) {
    return WorldGameContent::Instance()->episodesPackage.getEpisode(id);
}

} // namespace

bool UnlockRequirements::isEpisodeRequirementDone() const {
    // The main line is looked up only if an episode is required. In that case the hub must have
    // built its lines already, since mainTasks() is empty before that.
    return !hasEpisodeRequirement() ||
           IMainTasks::Instance().mainTasks()->isEpisodeDone(doneEpisodeId);
}

bool UnlockRequirements::isLevelRequirementDone() const {
    return !hasLevelRequirement() || LevelManager::currentLevel() >= playerLevel;
}

bool UnlockRequirements::isTaskRequirementDone() const {
    return !doneTaskId || IMainTasks::Instance().mainTasks()->isMapTaskDone(*doneTaskId);
}

bool UnlockRequirements::isDone() const {
    return isEpisodeRequirementDone() && isLevelRequirementDone() && isTaskRequirementDone();
}

bool UnlockRequirements::hasOnlyLevelRequirement() const {
    // Parts already met count as absent, but the level may be reached too: with playerLevel 7 this
    // holds at level 3 and at level 9.
    return isEpisodeRequirementDone() && isTaskRequirementDone() && hasLevelRequirement();
}

std::vector<std::string> UnlockRequirements::getRequirementLabels(LabelStyle style) const {
    const bool isFull = style == LabelStyle::Full;
    std::vector<std::string> labels;
    // An id that the content does not know gives no label, so the list can be shorter than the
    // number of parts given.
    if (const auto episode = hasEpisodeRequirement() ? findEpisode(doneEpisodeId) : nullptr) {
        const std::vector<Translation::Placeholder> number{{"number", episode->orderId}};
        labels.push_back(isFull ? Translation::_("Complete Episode {number}", number)
                                : Translation::_("Episode {number}", number));
    }
    // The task itself is not named, and both styles read the same.
    if (doneTaskId && findEpisode(doneTaskId->episodeId)) {
        labels.push_back(Translation::_("Coming Soon"));
    }
    if (hasLevelRequirement()) {
        const std::vector<Translation::Placeholder> level{{"level", playerLevel}};
        labels.push_back(isFull ? Translation::_("Reach Level {level}", level)
                                : Translation::_("Level {level}", level));
    }
    return labels;
}

std::string UnlockRequirements::getRequirementsLabel(std::string_view labelsSeparator,
                                                     LabelStyle style) const {
    // For an episode numbered 2 and level 7, the Simple style with ", " gives "Episode 2, Level 7"
    // before translation.
    return Strings::join(getRequirementLabels(style), labelsSeparator);
}

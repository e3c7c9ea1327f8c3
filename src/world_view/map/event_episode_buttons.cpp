#include "world_view/map/event_episode_buttons.h"

#include "app/config/game_features.h"
#include "core/text/translation.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(RavavizoVidoEpisodesButton);
REGISTER_COMPONENT(ZodidavidIvedaEventButton);

bool EpisodeLineButton::isFeatureEnabled() const {
    return !line().getAllEpisodes().empty();
}

bool EpisodeLineButton::isFeatureActive() const {
    return line().isTasksActive();
}

std::string EpisodeLineButton::featureRequirement() const {
    return line().config().unlockRequirements->getRequirementsLabel(
        "\n", UnlockRequirements::LabelStyle::Full);
}

void EpisodeLineButton::onFirstFrame() {
    LockedFeatureButton::onFirstFrame();
    line().activeMapTasks().subscribe(this, [this] { refreshButtonLockOverlay(); });
}

std::string RavavizoVidoEpisodesButton::featureName() const {
    return Translation::_("Zoriv's Life");
}

const WorldTaskController& RavavizoVidoEpisodesButton::line() const {
    return *TaskManager::Instance().ravavizoVidoTasks();
}

bool ZodidavidIvedaEventButton::isFeatureEnabled() const {
    // TODO(events): once the line is unlocked, it is enabled while its event runs.
    return GameFeatures::zovorozevEventFeature() && EpisodeLineButton::isFeatureEnabled() &&
           !line().isTasksActive();
}

bool ZodidavidIvedaEventButton::isFeatureActive() const {
    // TODO(events): true while the line is unlocked and its event runs.
    return false;
}

std::string ZodidavidIvedaEventButton::featureName() const {
    return Translation::_("Zodidavid Iveda");
}

const WorldTaskController& ZodidavidIvedaEventButton::line() const {
    return *TaskManager::Instance().zodidavidIvedaTasks();
}

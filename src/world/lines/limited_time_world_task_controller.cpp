/*
 * Lets the calendar of board events, rather than task progress alone, decide which episode the
 * line plays. Both overrides rest on pastEventIds, which is gathered anew on each call, so an
 * event that ends is noticed without any state here.
 */
#include "world/lines/limited_time_world_task_controller.h"

#include "app/events/merge_game_event.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "world/content/episode_info.h"

std::vector<std::string> LimitedTimeWorldTaskController::pastEventIds() const {
    std::vector<std::string> ids;
    for (const Ref<IMergeGameEvent>& event : Provided<IMergeGameEvents>::get().pastEvents()) {
        // An event without a status has no id to compare and is left out.
        if (event->eventStatus()) {
            ids.push_back(event->eventStatus()->eventId);
        }
    }
    return ids;
}

bool LimitedTimeWorldTaskController::isLimitedTimeEpisodeDone(const EpisodeInfo& episode) const {
    return Lists::contains(pastEventIds(), episode.episodeId());
}

Ref<EpisodeInfo> LimitedTimeWorldTaskController::getEpisodeForEvent() const {
    // Takes the first episode in line order whose id is not among the past events.
    const auto* episode = Lists::findIf(
        getAllEpisodes(), [this](const auto& each) { return !isLimitedTimeEpisodeDone(*each); });
    return episode ? *episode : nullptr;
}

bool LimitedTimeWorldTaskController::isEpisodeComplete(const EpisodeInfo& episode,
                                                       int doneTasksCount) const {
    return isLimitedTimeEpisodeDone(episode) ||
           WorldTaskController::isEpisodeComplete(episode, doneTasksCount);
}

Ref<EpisodeInfo> LimitedTimeWorldTaskController::getCurrentEpisode() const {
    const Ref<EpisodeInfo> episode = getEpisodeForEvent();
    // A turned-off episode is not offered even if its event is next; the base class then chooses
    // by progress.
    return episode && !episode->tasks().tasksList.isEpisodeTurnOff
               ? episode
               : WorldTaskController::getCurrentEpisode();
}

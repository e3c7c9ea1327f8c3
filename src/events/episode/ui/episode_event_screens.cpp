/*
 * Connects the episode's event to its screens: each start gets a new route that takes over the
 * event and the callback, how-to-play requests are passed on by the board's scene type, and every
 * tutorial request creates a new object.
 */
#include "events/episode/ui/episode_event_screens.h"

#include "events/episode/ui/time_limited_episode_route.h"
#include "tutorials/ui/board/zovorozev_mixer_lesson.h"

void EpisodeEventScreens::startEventRoute(Ref<IMergeGameEvent> event, MergeRoutePlacement placement,
                                          CallbackVoid callback) {
    makeRef<ZodidavidIvedaEpisodeEventRoute>()->start(std::move(event), placement,
                                                      std::move(callback));
}

void EpisodeEventScreens::showEventHowToPlay(const IMergeGameEvent& event, CallbackVoid onClose) {
    MergeEventsHowToPlay::show(event.mergeSceneType(), std::move(onClose));
}

Ref<ITableTutorial> EpisodeEventScreens::createTableTutorial() {
    return makeRef<ZodidavidIvedaTutorialsLogic>();
}

#pragma once

#include "events/episode/episode_event_screens.h"

/// The routes and the how-to-play pop-up of the time-limited episodes.
class EpisodeEventScreens final : public IEpisodeEventScreens {
public:
    void startEventRoute(Ref<IMergeGameEvent> event, MergeRoutePlacement placement,
                         CallbackVoid callback) override;
    void showEventHowToPlay(const IMergeGameEvent& event, CallbackVoid onClose) override;
    Ref<ITableTutorial> createTableTutorial() override;
};

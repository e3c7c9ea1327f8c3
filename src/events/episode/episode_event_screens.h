#pragma once

#include "app/events/merge_game_event.h"

class ITableTutorial;

/// What a time-limited episode asks of its screens, which its rules may not include: the route of
/// its pop-ups and its how-to-play pop-up. The episode's ui/ provides it.
class IEpisodeEventScreens {
public:
    virtual ~IEpisodeEventScreens() = default;

    /// Calls back once when the route is over.
    virtual void startEventRoute(Ref<IMergeGameEvent> event, MergeRoutePlacement placement,
                                 CallbackVoid callback) = 0;
    /// On the active scene, in the layout of the event's scene type.
    virtual void showEventHowToPlay(const IMergeGameEvent& event, CallbackVoid onClose) = 0;
    /// The lesson of the episode's board.
    virtual Ref<ITableTutorial> createTableTutorial() = 0;
};

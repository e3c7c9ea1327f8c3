#pragma once

#include "app/widgets/backward_timer.h"

class IMergeGameEvent;

/// Counts down to the end of the event that the map shows, and hides when there is none. The map
/// hands it the board event of its line, which the floor knows only as an event.
class EventTimer : public Component {
public:
    void initTimer(const Ref<IMergeGameEvent>& event);
    void startTimer(const Ref<IMergeGameEvent>& event);

private:
    Child<BackwardTimer> timer_{this};
    Child<Label> timerText_{this, "timerText"};
};

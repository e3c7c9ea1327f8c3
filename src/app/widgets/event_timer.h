#pragma once

#include "app/widgets/backward_timer.h"

class ITaskController;

/// Counts down to the end of the event that the map shows, and hides when there is none.
class EventTimer : public Component {
public:
    void initTimer(const ITaskController& taskController);
    void startTimer(const ITaskController& taskController);

private:
    Child<BackwardTimer> timer_{this};
    Child<Label> timerText_{this, "timerText"};
};

#include "app/widgets/event_timer.h"

#include "core/text/translation.h"

REGISTER_COMPONENT(EventTimer);

namespace {

std::optional<BackendTime> endOfCurrentEvent(const ITaskController& /*taskController*/) {
    // TODO(events): the end of the controller's game event, while it is active and can be played
    return std::nullopt;
}

} // namespace

void EventTimer::initTimer(const ITaskController& taskController) {
    timerText_->setText(Translation::_("left till the premiere"));
    startTimer(taskController);
}

void EventTimer::startTimer(const ITaskController& taskController) {
    const std::optional<BackendTime> endTime = endOfCurrentEvent(taskController);
    sceneObject().setActive(endTime.has_value());
    if (endTime) {
        timer_->startTimer(*endTime);
    }
}

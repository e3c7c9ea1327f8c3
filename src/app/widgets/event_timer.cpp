/*
 * Counts down for an event that is active and can still be played, and hides the whole widget for
 * any other, null included. `initTimer` sets the caption and then starts; `startTimer` alone
 * switches to another event and keeps the caption.
 */
#include "app/widgets/event_timer.h"

#include "app/events/merge_game_event.h"
#include "core/text/translation.h"

REGISTER_COMPONENT(EventTimer);

namespace {

std::optional<BackendTime> endOfCurrentEvent(const Ref<IMergeGameEvent>& event) {
    if (!event || !MergeEventsExtensions::isEventActive(*event) || !event->canContinuePlaying()) {
        return std::nullopt;
    }
    return event->getEventEndTime();
}

} // namespace

void EventTimer::initTimer(const Ref<IMergeGameEvent>& event) {
    timerText_->setText(Translation::_("Time left until the premiere"));
    startTimer(event);
}

void EventTimer::startTimer(const Ref<IMergeGameEvent>& event) {
    const std::optional<BackendTime> endTime = endOfCurrentEvent(event);
    sceneObject().setActive(endTime.has_value());
    if (endTime) {
        timer_->startTimer(*endTime);
    }
}

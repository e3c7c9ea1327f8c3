#pragma once

#include "framework/time/backend_time.h"

#include <cstdint>

/// Where in the week a weekly window opens, on the device's own clock.
struct EventStartTime {
    EventStartTime(DayOfWeek dayOfWeek, int hour, int minute)
        : hour(hour), minute(minute), dayOfWeek(dayOfWeek) {}

    int hour = 0;
    int minute = 0;
    DayOfWeek dayOfWeek = DayOfWeek::Sunday;
};

/// A window that opens once a week, at the same local weekday and time, for a fixed length. The
/// weekend features each hold one and never change it.
class EventTimeSettings {
public:
    EventTimeSettings(EventStartTime eventStartTime, int64_t duration)
        : eventStartTime_(eventStartTime), duration_(duration) {}

    int64_t duration() const { return duration_; }
    const EventStartTime& eventStartTime() const { return eventStartTime_; }

    /// In device time: the opening of this week's window, on `now`'s local day or the latest
    /// start weekday before it. On the start weekday before the hour that is later than `now`.
    BackendTime getStartTime(BackendTime now) const;
    /// In server time: the window's close for an opening.
    BackendTime getEndTime(BackendTime startTime) const;
    /// Inside this week's window; false while server time is invalid or for an unset time.
    bool isTimeForEvent(BackendTime time) const;
    /// The first opening that lies after `now`, for reminders planned ahead.
    BackendTime getNextStartTime(BackendTime now) const;

private:
    EventStartTime eventStartTime_;
    int64_t duration_;
};

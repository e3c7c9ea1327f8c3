#pragma once

#include "framework/time/backend_time.h"

#include <cstdint>

/// The weekday and local time at which a weekly window opens.
struct EventStartTime {
    DayOfWeek dayOfWeek = DayOfWeek::Sunday;
    int hour = 0;
    int minute = 0;
};

/// A window that opens once a week at the same local weekday and time, for a fixed length.
class EventTimeSettings {
public:
    EventTimeSettings(EventStartTime eventStartTime, int64_t duration)
        : eventStartTime_(eventStartTime), duration_(duration) {}

    int64_t duration() const { return duration_; }
    /// This week's opening: on the latest start weekday on or before `now`'s local date, which
    /// lies after `now` on that weekday before the hour.
    BackendTime getStartTime(BackendTime now) const;
    BackendTime getEndTime(BackendTime startTime) const { return startTime + duration_; }
    /// From this week's opening, included, to its close, excluded; never while server time is
    /// invalid.
    bool isTimeForEvent(BackendTime time) const;

private:
    EventStartTime eventStartTime_;
    int64_t duration_;
};

#pragma once

#include "framework/time/backend_time.h"

#include <cstdint>

/// The calendar of a timed feature: a window that opens at `start` and closes `duration` later,
/// compared on the server's clock to the time that the caller passes in. Every timed feature
/// answers "has it started, is it over, when may it come back" through it, under its own names.
///
/// The features do not agree on the millisecond of the end, and each keeps its own: `isRunning`
/// leaves it out, `isRunningThroughEnd` takes it in; `hasEnded` counts it as over, `isPastEnd`
/// only what follows it; `isStrictlyInside` leaves out the start's millisecond too. A weekly window
/// is `EventTimeSettings` (`weekly_window.h`).
struct EventWindow {
    BackendTime start;
    std::int64_t duration = 0;

    /// The window of that length that closes at `end`.
    static EventWindow endingAt(BackendTime end, std::int64_t duration) {
        return {end - duration, duration};
    }
    /// The window from `start` up to `end`.
    static EventWindow between(BackendTime start, BackendTime end) {
        return {start, end.timeSince(start)};
    }
    /// The window of a record that keeps only its end (a sale's, a trip's): ask it only of its end.
    static EventWindow until(BackendTime end) { return {end, 0}; }
    /// Whether a feature whose last window closed at `lastEnd` may open again: from `minInterval`
    /// later on, that millisecond included, however long the player was away.
    static bool mayReturn(BackendTime lastEnd, std::int64_t minInterval, BackendTime now) {
        return now.timeSince(lastEnd) >= minInterval;
    }
    /// Whether a feature that comes once a day, last at `last`, may come again: on any other day
    /// of the device than that one, from its next midnight on; always if it never came.
    static bool mayReturnNextDay(BackendTime last, BackendTime now) {
        return !BackendTime::isSameDeviceDay(now, last);
    }

    BackendTime end() const { return start + duration; }
    /// The time gone since the start; never below 0.
    std::int64_t elapsed(BackendTime now) const;
    /// The time left until the end; never below 0.
    std::int64_t remaining(BackendTime now) const;
    /// The time from `now` to the end, below 0 once the end has passed.
    std::int64_t timeToEnd(BackendTime now) const { return end().timeSince(now); }

    /// From the start's millisecond on.
    bool hasStarted(BackendTime now) const { return now >= start; }
    /// From the start up to the end, whose millisecond is outside.
    bool isRunning(BackendTime now) const { return hasStarted(now) && now < end(); }
    /// From the start up to the end, whose millisecond is inside.
    bool isRunningThroughEnd(BackendTime now) const { return hasStarted(now) && now <= end(); }
    /// Strictly between the start and the end: the millisecond of each is outside.
    bool isStrictlyInside(BackendTime now) const { return now > start && now < end(); }
    /// From the end's millisecond on.
    bool hasEnded(BackendTime now) const { return now >= end(); }
    /// After the end's millisecond.
    bool isPastEnd(BackendTime now) const { return now > end(); }
};

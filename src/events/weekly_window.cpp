/*
 * Tests whether a moment falls inside a weekly window by finding the latest opening weekday,
 * setting its clock time and adding the fixed duration.
 */
#include "events/weekly_window.h"

BackendTime EventTimeSettings::getStartTime(BackendTime now) const {
    return now.pastDayOfWeekTime(eventStartTime_.dayOfWeek)
        .getDayTime(eventStartTime_.hour, eventStartTime_.minute);
}

bool EventTimeSettings::isTimeForEvent(BackendTime time) const {
    if (!BackendTime::isTimeValid() || !time.isTimeSet()) {
        return false;
    }
    const BackendTime start = getStartTime(time);
    return start <= time && time < getEndTime(start);
}

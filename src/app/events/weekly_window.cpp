#include "app/events/weekly_window.h"

#include "core/text/time_utils.h"

BackendTime EventTimeSettings::getStartTime(BackendTime now) const {
    const BackendTime weekday =
        BackendTime{now.asDeviceTime(), TimeMode::DeviceTime}.pastDayOfWeekTime(
            eventStartTime_.dayOfWeek);
    return weekday.getDayTime(eventStartTime_.hour, eventStartTime_.minute);
}

BackendTime EventTimeSettings::getEndTime(BackendTime startTime) const {
    return BackendTime::createFromBackendTime(startTime.asBackendTime()) + duration_;
}

bool EventTimeSettings::isTimeForEvent(BackendTime time) const {
    if (!BackendTime::isTimeValid() || !time.isTimeSet()) {
        return false;
    }
    const BackendTime start = getStartTime(time);
    return start <= time && time < getEndTime(start);
}

BackendTime EventTimeSettings::getNextStartTime(BackendTime now) const {
    BackendTime start = getStartTime(now);
    // A step of a week and a little more lands in next week whatever daylight saving does, and
    // the start is then laid out again on that week's local day.
    for (int week = 0; start <= now && week < 2; ++week) {
        start = getStartTime(start + TimeUtilsMS::days(7) + TimeUtilsMS::hours(2));
    }
    return start;
}

/*
 * Converts points in time between the device's clock and the server's, and does calendar
 * arithmetic on them. A value keeps the clock it was taken from, and the offset held by
 * BackendTimeManager is applied only when the other clock is asked for. Day and weekday methods
 * work on local device fields and give device-mode values, while sums and JSON reads give
 * server-mode ones.
 */
#include "framework/time/backend_time.h"

#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/log.h"

#include <algorithm>

namespace {

constexpr int64_t DAY = TimeUtilsMS::days(1);
constexpr int DAY_START_MILLISECOND = 10;

// An invalid time is logged but still converted, with the last known offset, which is 0 until the
// server's time is first set.
int64_t deviceClockLead() {
    const BackendTimeManager& manager = BackendTimeManager::Instance();
    if (!manager.isTimeValid()) {
        Log::error("[BackendTime] Reading time when it is invalid");
    }
    return manager.backendTimeToDeviceTime().value();
}

/// Calendar days, whatever their length when the clocks change.
CivilTime plusDays(const CivilTime& time, int days) {
    // The local fields are handled as if they were UTC, which has no clock changes, so 24 hours
    // move the date by exactly one and keep the time of day.
    return CivilTime::utc(time.toUtcMs() + days * DAY);
}

CivilTime midnightOf(const CivilTime& time) {
    return {time.year, time.month, time.day};
}

} // namespace

BackendTime BackendTime::Now() {
    return {TimeUtilsMS::DeviceNow(), TimeMode::DeviceTime};
}

BackendTime BackendTime::BackendNow() {
    // Converted at once, so a later change of the offset does not move the result, as it would for
    // a value of Now().
    return createFromBackendTime(Now().asBackendTime());
}

BackendTime BackendTime::createFromDeviceTime(const CivilTime& localTime) {
    return {TimeUtilsMS::getTime(localTime), TimeMode::DeviceTime};
}

BackendTime BackendTime::deviceNextDayTime() {
    return createFromDeviceTime(plusDays(midnightOf(Now().toDeviceDate()), 1));
}

bool BackendTime::isTimeValid() {
    return BackendTimeManager::Instance().isTimeValid();
}

bool BackendTime::isSameDeviceDay(BackendTime a, BackendTime b) {
    return a.isTimeSet() && b.isTimeSet() &&
           midnightOf(a.toDeviceDate()) == midnightOf(b.toDeviceDate());
}

int64_t BackendTime::asBackendTime() const {
    const bool isAsStored = timestamp == 0 || mode == TimeMode::BackendTime;
    // With the device 3,000 ms ahead, a device time of 10,000 is 7,000 on the server. A 0 passes
    // through, so unset stays unset on both clocks.
    return isAsStored ? timestamp : timestamp - deviceClockLead();
}

int64_t BackendTime::asDeviceTime() const {
    const bool isAsStored = timestamp == 0 || mode == TimeMode::DeviceTime;
    return isAsStored ? timestamp : timestamp + deviceClockLead();
}

CivilTime BackendTime::toDeviceDate() const {
    return TimeUtilsMS::getLocalTime(asDeviceTime());
}

int BackendTime::getDaysSince(BackendTime other) const {
    return static_cast<int>(timeSince(other) / DAY);
}

bool BackendTime::inRange(BackendTime minimum, BackendTime maximum) const {
    return minimum < *this && *this < maximum;
}

BackendTime BackendTime::getDayStartTime() const {
    CivilTime start = midnightOf(toDeviceDate());
    start.millisecond = DAY_START_MILLISECOND;
    return createFromDeviceTime(start);
}

BackendTime BackendTime::getDayTime(int hour, int minute) const {
    const CivilTime date = toDeviceDate();
    return createFromDeviceTime({date.year, date.month, date.day, hour, minute});
}

BackendTime BackendTime::pastDayOfWeekTime(DayOfWeek weekday) const {
    constexpr int WEEK = 7;
    const CivilTime date = toDeviceDate();
    // From a Tuesday (2) back to a Friday (5) it is (2 - 5 + 7) % 7 = 4 days. Adding WEEK keeps
    // the remainder from going negative, and the same weekday gives 0.
    const int daysBack = (date.dayOfWeek() - static_cast<int>(weekday) + WEEK) % WEEK;
    return createFromDeviceTime(plusDays(date, -daysBack));
}

BackendTime BackendTime::operator+(int64_t milliseconds) const {
    // Taking 5,000 from a time of 1,000 gives 0, which then reads as unset.
    return createFromBackendTime(std::max<int64_t>(asBackendTime() + milliseconds, 0));
}

JSONType JsonCodec<BackendTime>::write(BackendTime time) {
    return JSONType(time.asBackendTime());
}

BackendTime JsonCodec<BackendTime>::read(const JSONType& json) {
    return BackendTime::createFromBackendTime(json.toLong());
}

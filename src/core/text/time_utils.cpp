/*
 * Reads the platform clock, shifts it by a debug adjustment and converts timestamps to and from
 * calendar times and text. The adjustment and the switch that makes Now report misuse are kept in
 * one ClockSettings for the process. The functions in seconds at the end read the clock directly,
 * so the adjustment does not reach them.
 */
#include "core/text/time_utils.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"

namespace {

struct ClockSettings {
    bool isBackendTimeOnly = false;
    int64_t debugAdjustTime = 0;
};

} // namespace

namespace TimeUtilsMS {

int64_t DeviceNow() {
    return Clock::nowMs() + debugAdjustTime();
}

int64_t Now() {
    if (processWide<ClockSettings>().isBackendTimeOnly) {
        // Only logs; the caller still gets the device time.
        Log::error("TimeUtilsMS.Now is forbidden use TimeUtilsMS.DeviceNow or BackendTime");
    }
    return DeviceNow();
}

void setBackendTimeOnly(bool isBackendTimeOnly) {
    processWide<ClockSettings>().isBackendTimeOnly = isBackendTimeOnly;
}

int64_t debugAdjustTime() {
    return processWide<ClockSettings>().debugAdjustTime;
}

void setDebugAdjustTime(int64_t adjustment) {
    processWide<ClockSettings>().debugAdjustTime = adjustment;
}

CivilTime timestampToDateTime(int64_t timestamp) {
    return CivilTime::utc(timestamp);
}

CivilTime getLocalTime(int64_t timestamp) {
    return CivilTime::local(timestamp);
}

int64_t getTime(const CivilTime& localTime) {
    return localTime.localToUtcMs();
}

std::string getGeneralString(const CivilTime& time) {
    // The year is not padded here, unlike in the date strings below.
    return fmt::format("{:02}/{:02}/{} {:02}:{:02}:{:02}", time.month, time.day, time.year,
                       time.hour, time.minute, time.second);
}

std::string getDateString(int64_t timestamp) {
    const CivilTime time = getLocalTime(timestamp);
    return fmt::format("{:04}-{:02}-{:02}", time.year, time.month, time.day);
}

std::string getDateAndTimeString(int64_t timestamp) {
    const CivilTime time = getLocalTime(timestamp);
    // Both halves come from the same timestamp in local time, so they agree around midnight.
    return fmt::format("{} {:02}:{:02}:{:02}", getDateString(timestamp), time.hour, time.minute,
                       time.second);
}

} // namespace TimeUtilsMS

int64_t TimeUtils::Now() {
    return Clock::nowMs() / TimeUtilsMS::seconds(1);
}

int64_t TimeUtils::getTime(const CivilTime& localTime) {
    // The division cuts towards zero: 1 999 ms gives 1, and -1 500 ms gives -1.
    return TimeUtilsMS::getTime(localTime) / TimeUtilsMS::seconds(1);
}

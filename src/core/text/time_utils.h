#pragma once

#include "platform/base/clock.h"

#include <cstdint>
#include <string>

/// The device clock and durations, in milliseconds. Game rules use `BackendTime` for "now".
namespace TimeUtilsMS {

constexpr int64_t seconds(int64_t count) {
    return count * 1000;
}
constexpr int64_t minutes(int64_t count) {
    return seconds(count * 60);
}
constexpr int64_t hours(int64_t count) {
    return minutes(count * 60);
}
constexpr int64_t days(int64_t count) {
    return hours(count * 24);
}
constexpr int64_t hoursToMs(int count) {
    return hours(count);
}

/// Since 1970 in UTC, plus the debug adjustment.
int64_t DeviceNow();
/// The same, but reported as a misuse once server time is in charge.
int64_t Now();
void setBackendTimeOnly(bool isBackendTimeOnly);

/// What the debug menu has added to the device clock.
int64_t debugAdjustTime();
void setDebugAdjustTime(int64_t adjustment);

/// In UTC.
CivilTime timestampToDateTime(int64_t timestamp);
CivilTime getLocalTime(int64_t timestamp);
/// The timestamp of a local date and time.
int64_t getTime(const CivilTime& localTime);
/// As "MM/dd/yyyy HH:mm:ss".
std::string getGeneralString(const CivilTime& time);
/// The local date as "yyyy-MM-dd".
std::string getDateString(int64_t timestamp);
/// The local date and time as "yyyy-MM-dd HH:mm:ss".
std::string getDateAndTimeString(int64_t timestamp);

} // namespace TimeUtilsMS

/// The device clock in whole seconds.
namespace TimeUtils {

int64_t Now();
int64_t getTime(const CivilTime& localTime);

} // namespace TimeUtils

/*
 * Answers the time of day from the system or, once `setVirtual` was called, from atomics that only
 * `setVirtual` and `advance` change. Calendar conversions go through the C library's UTC
 * functions, and local time is UTC shifted by the zone's offset. Stopwatches read the steady
 * clock, so virtual time does not touch them.
 */
#include "platform/base/clock.h"

#include "platform/base/arithmetic.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

std::atomic<bool> isVirtual = false;
std::atomic<std::int64_t> virtualTime = 0;
std::atomic<std::int64_t> virtualOffset = 0;

std::int64_t steadyNanoseconds() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::tm utcFields(std::int64_t timeMs) {
    // Rounding down keeps times before 1970 right: -1 ms belongs to second -1, and `utc` gives it
    // millisecond 999, the last of 1969.
    const std::time_t seconds = Math::floorDivide(timeMs, 1000);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

CivilTime fromFields(const std::tm& t, int millisecond) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, millisecond};
}

} // namespace

namespace Clock {

std::int64_t nowMs() {
    using namespace std::chrono;
    if (isVirtual) {
        return virtualTime;
    }
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t utcOffsetMs(std::int64_t timeMs) {
    if (isVirtual) {
        return virtualOffset;
    }
    const std::time_t seconds = timeMs / 1000;
    std::tm fields{};
    localtime_r(&seconds, &fields);
    // `tm_gmtoff` is in seconds east of UTC and includes daylight saving at that moment.
    return fields.tm_gmtoff * 1000;
}

void setVirtual(std::int64_t timeMs, std::int64_t utcOffsetMs) {
    virtualTime = timeMs;
    virtualOffset = utcOffsetMs;
    // Raised last, so a thread that sees the clock turn virtual also sees the time and offset
    // stored above.
    isVirtual = true;
}

// Has no effect on `nowMs` while the clock is real, and the next `setVirtual` overwrites the sum.
void advance(std::int64_t milliseconds) {
    virtualTime += milliseconds;
}

void setReal() {
    isVirtual = false;
}

} // namespace Clock

CivilTime CivilTime::utc(std::int64_t timeMs) {
    const std::int64_t millisecond = timeMs - Math::floorDivide(timeMs, 1000) * 1000;
    return fromFields(utcFields(timeMs), static_cast<int>(millisecond));
}

CivilTime CivilTime::local(std::int64_t timeMs) {
    return utc(timeMs + Clock::utcOffsetMs(timeMs));
}

// `strptime` needs a terminated string, hence the copy. It must use up the whole text, so a
// trailing "Z" or a fraction of a second gives nothing.
std::optional<CivilTime> CivilTime::parse(std::string_view text) {
    const std::string terminated(text);
    std::tm fields{};
    const char* rest = strptime(terminated.c_str(), "%Y-%m-%dT%H:%M:%S", &fields);
    return rest && *rest == '\0' ? std::optional(fromFields(fields, 0)) : std::nullopt;
}

// `timegm` carries fields that are out of range: 32 January counts as 1 February.
std::int64_t CivilTime::toUtcMs() const {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return timegm(&fields) * 1000 + millisecond;
}

// Say the offset goes from +1 h to +2 h at 01:00 UTC, and 01:30 local is sought. Looking up 01:30
// as if it were UTC gives +2 h, so the rough moment is 23:30 the day before; there the offset is
// +1 h, and the answer is 00:30 UTC.
std::int64_t CivilTime::localToUtcMs() const {
    const std::int64_t asUtc = toUtcMs();
    // The offset belongs to the moment that is sought, so find that roughly first.
    return asUtc - Clock::utcOffsetMs(asUtc - Clock::utcOffsetMs(asUtc));
}

int CivilTime::dayOfWeek() const {
    return utcFields(toUtcMs()).tm_wday;
}

std::string CivilTime::toString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute,
                       second);
}

void Stopwatch::restart() {
    startNanoseconds_ = steadyNanoseconds();
}

double Stopwatch::elapsedSeconds() const {
    return static_cast<double>(steadyNanoseconds() - startNanoseconds_) / 1e9;
}

std::int64_t Stopwatch::elapsedMs() const {
    return (steadyNanoseconds() - startNanoseconds_) / 1'000'000;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The device's wall clock and time zone, which the driver and tests can replace. Times are
/// milliseconds since 1970 in UTC. Safe from any thread.
namespace Clock {

std::int64_t nowMs();
/// What the device's time zone adds to UTC at that time.
std::int64_t utcOffsetMs(std::int64_t timeMs);

/// From now on the clock stands at that time, in that zone, and moves only by `advance`.
void setVirtual(std::int64_t timeMs, std::int64_t utcOffsetMs = 0);
void advance(std::int64_t milliseconds);
void setReal();

} // namespace Clock

/// A date and a time of day, in no particular zone.
struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static CivilTime utc(std::int64_t timeMs);
    /// As the device's own clock would show that time.
    static CivilTime local(std::int64_t timeMs);
    /// Reads "2026-03-02T10:00:00".
    static std::optional<CivilTime> parse(std::string_view text);

    std::int64_t toUtcMs() const;
    /// Takes this as the device's local time.
    std::int64_t localToUtcMs() const;
    /// Sunday is 0.
    int dayOfWeek() const;
    /// As `parse` reads it.
    std::string toString() const;

    auto operator<=>(const CivilTime&) const = default;
};

/// Measures real time, whatever the wall clock does.
class Stopwatch {
public:
    Stopwatch() { restart(); }

    void restart();
    double elapsedSeconds() const;
    std::int64_t elapsedMs() const;

private:
    std::int64_t startNanoseconds_ = 0;
};

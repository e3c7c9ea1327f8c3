#pragma once

#include "platform/base/clock.h"

#include <compare>
#include <cstdint>

class JSONType;
template <class T>
struct JsonCodec;

enum class TimeMode { BackendTime, DeviceTime };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A point in time on the server's clock or the device's. It is compared, moved and stored in
/// server time; converting between the clocks while server time is invalid logs an error.
struct BackendTime {
    /// Milliseconds since 1970 in UTC; 0 means unset.
    int64_t timestamp = 0;
    TimeMode mode = TimeMode::BackendTime;

    static const BackendTime Unknown;
    static BackendTime Now();
    static BackendTime BackendNow();
    static constexpr BackendTime createFromBackendTime(int64_t serverMs) { return {serverMs}; }
    static BackendTime createFromDeviceTime(const CivilTime& localTime);
    /// The local midnight that begins tomorrow.
    static BackendTime deviceNextDayTime();

    /// Whether server time may be used now.
    static bool isTimeValid();
    /// False if either is unset.
    static bool isSameDeviceDay(BackendTime a, BackendTime b);

    bool isTimeSet() const { return timestamp > 0; }
    int64_t asBackendTime() const;
    int64_t asDeviceTime() const;
    /// The local date and time.
    CivilTime toDeviceDate() const;

    int64_t timeSince(BackendTime other) const { return asBackendTime() - other.asBackendTime(); }
    /// Whole days, cut off towards zero.
    int getDaysSince(BackendTime other) const;
    /// Strictly between the two.
    bool inRange(BackendTime minimum, BackendTime maximum) const;

    /// 10 ms after the local midnight that began this day.
    BackendTime getDayStartTime() const;
    /// That local time on this day.
    BackendTime getDayTime(int hour, int minute) const;
    /// The same time of day on the latest such weekday, this day included.
    BackendTime pastDayOfWeekTime(DayOfWeek weekday) const;

    /// Never before 0.
    BackendTime operator+(int64_t milliseconds) const;
    BackendTime operator-(int64_t milliseconds) const { return *this + -milliseconds; }
    BackendTime& operator+=(int64_t milliseconds) { return *this = *this + milliseconds; }
    BackendTime& operator-=(int64_t milliseconds) { return *this = *this - milliseconds; }
    bool operator==(const BackendTime& other) const { return timeSince(other) == 0; }
    std::strong_ordering operator<=>(const BackendTime& other) const {
        return asBackendTime() <=> other.asBackendTime();
    }
};

inline constexpr BackendTime BackendTime::Unknown{};

/// A time is written as its server milliseconds.
template <>
struct JsonCodec<BackendTime> {
    static JSONType write(BackendTime time);
    static BackendTime read(const JSONType& json);
};

#pragma once

#include <cstdint>
#include <string>

enum class TimeFormatType {
    ShortTwoComponents,
    FullDigits,
    SingleComponent,
    SingleComponentSecondsOnly,
};

/// Durations, in milliseconds unless named otherwise, as the player reads them.
namespace TimeFormatMS {

/// The largest unit and, unless it is 0, the one below it: "3d 5h", "12m", "0s".
std::string formatTime(int64_t duration);
/// The largest unit only: "2d".
std::string formatTimeSingleComponent(int64_t duration);
/// The whole seconds as a bare number.
std::string formatTimeSingleComponentSecondsOnly(int64_t duration);
/// Clock text: "05:09", or "01:05:09" from an hour up or when asked to show hours.
std::string millisecondsToTime(int64_t duration, bool showHours = false);
std::string secondsToTime(int64_t seconds, bool showHours = false);
/// "1.5h".
std::string millisecondsToHours(int64_t duration);
std::string format(int64_t duration, TimeFormatType type);
/// At least two digits.
std::string formatDigit(int64_t value);

} // namespace TimeFormatMS

/// Clock text for durations in whole seconds.
namespace TimeFormat {

using TimeFormatMS::formatDigit;
using TimeFormatMS::secondsToTime;

} // namespace TimeFormat

/*
 * Splits a duration into days, hours, minutes and seconds and words it as translated units, as
 * clock text or as a bare number. The functions that show units share one split, ordered from the
 * largest unit down, and one search for the first unit above 0. Their texts are looked up at the
 * moment of the call, so they follow the language in use then. Negative durations count as 0,
 * except in millisecondsToHours.
 */
#include "core/text/time_format.h"

#include "core/text/time_utils.h"
#include "core/text/translation.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace {

/// A count and its unit, in one text, as languages differ on the space between them.
struct TimeComponent {
    int64_t count;
    std::string_view unitKey;

    std::string text() const { return Translation::_(unitKey, {{"count", count}}); }
};

using TimeComponents = std::array<TimeComponent, 4>;

// Days are left whole, and each lower unit is what remains within the one above: 90 061 000 ms
// gives 1, 1, 1 and 1. largestOf relies on this order.
TimeComponents componentsOf(int64_t duration) {
    duration = std::max<int64_t>(duration, 0);
    return {{
        {duration / TimeUtilsMS::days(1), LazyTranslation::_("{count}d")},
        {duration / TimeUtilsMS::hours(1) % 24, LazyTranslation::_("{count}h")},
        {duration / TimeUtilsMS::minutes(1) % 60, LazyTranslation::_("{count}m")},
        {duration / TimeUtilsMS::seconds(1) % 60, LazyTranslation::_("{count}s")},
    }};
}

/// The largest unit that is not 0, or the seconds.
TimeComponents::const_iterator largestOf(const TimeComponents& components) {
    // The search stops before the seconds, so finding nothing yields the seconds entry and never
    // end(); callers may dereference the result.
    return std::find_if(components.begin(), components.end() - 1,
                        [](const TimeComponent& component) { return component.count > 0; });
}

} // namespace

namespace TimeFormatMS {

std::string formatTime(int64_t duration) {
    const TimeComponents components = componentsOf(duration);
    const auto first = largestOf(components);
    const auto second = first + 1;
    // There is no second unit when the seconds come first. One that is 0 is dropped, not passed
    // over: 1 day and 5 minutes gives "1d".
    if (second == components.end() || second->count == 0) {
        return first->text();
    }
    // Chinese and Japanese write "13時間59分" without the space.
    return Translation::_("{larger} {smaller}",
                          {{"larger", first->text()}, {"smaller", second->text()}});
}

std::string formatTimeSingleComponent(int64_t duration) {
    const TimeComponents components = componentsOf(duration);
    return largestOf(components)->text();
}

std::string formatTimeSingleComponentSecondsOnly(int64_t duration) {
    return std::to_string(std::max<int64_t>(duration, 0) / TimeUtilsMS::seconds(1));
}

std::string millisecondsToTime(int64_t duration, bool showHours) {
    return secondsToTime(duration / TimeUtilsMS::seconds(1), showHours);
}

std::string secondsToTime(int64_t seconds, bool showHours) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600;
    const std::string clock = formatDigit(seconds / 60 % 60) + ":" + formatDigit(seconds % 60);
    // Hours do not roll over into days: 90 000 seconds gives "25:00:00".
    return hours != 0 || showHours ? formatDigit(hours) + ":" + clock : clock;
}

std::string millisecondsToHours(int64_t duration) {
    const double hours = static_cast<double>(duration) / TimeUtilsMS::hours(1);
    // Seven significant digits without trailing zeros: 5 400 000 ms gives 1.5, and 20 minutes
    // gives 0.3333333.
    return Translation::_("{count}h", {{"count", fmt::format("{:.7g}", hours)}});
}

std::string format(int64_t duration, TimeFormatType type) {
    switch (type) {
    case TimeFormatType::FullDigits:
        return millisecondsToTime(duration);
    case TimeFormatType::SingleComponent:
        return formatTimeSingleComponent(duration);
    case TimeFormatType::SingleComponentSecondsOnly:
        return formatTimeSingleComponentSecondsOnly(duration);
    // ShortTwoComponents arrives here.
    default:
        return formatTime(duration);
    }
}

std::string formatDigit(int64_t value) {
    return fmt::format("{:02}", value);
}

} // namespace TimeFormatMS

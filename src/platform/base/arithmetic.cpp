/*
 * The int versions round as doubles first, then share truncateToInt, which handles NaN and clamps
 * before the cast, since casting an unrepresentable value is undefined.
 */
#include "platform/base/arithmetic.h"

#include <climits>
#include <cmath>

namespace Math {

// Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) {
    return std::nearbyint(value);
}

int roundToInt(double value) {
    return truncateToInt(roundHalfEven(value));
}

int floorToInt(double value) {
    return truncateToInt(std::floor(value));
}

int ceilToInt(double value) {
    return truncateToInt(std::ceil(value));
}

int truncateToInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(clamp<double>(value, INT_MIN, INT_MAX));
}

} // namespace Math

#pragma once

#include <cstdint>

/// The rounding and mixing that prices and progress depend on. A result that does not fit an `int`
/// is clamped to its range, and NaN gives 0.
namespace Math {

constexpr float PI = 3.14159265358979f;

/// To the nearest whole number, a half going to the even one.
double roundHalfEven(double value);
int roundToInt(double value);
int floorToInt(double value);
int ceilToInt(double value);
int truncateToInt(double value);

/// Division that rounds down, also below zero.
constexpr std::int64_t floorDivide(std::int64_t dividend, std::int64_t divisor) {
    const bool roundedUp = dividend % divisor != 0 && (dividend < 0) != (divisor < 0);
    return dividend / divisor - (roundedUp ? 1 : 0);
}

/// Unlike `std::clamp` it allows crossed limits, where the lower is tested first.
template <class T>
constexpr T clamp(T value, T lowest, T highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

constexpr float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

/// Goes on beyond the ends for a share outside 0..1.
constexpr float lerp(float from, float to, float share) {
    return from + (to - from) * share;
}

/// How far `value` lies from `from` towards `to`, within 0..1.
constexpr float inverseLerp(float from, float to, float value) {
    return from == to ? 0 : clamp01((value - from) / (to - from));
}

constexpr float toRadians(float degrees) {
    return degrees * (PI / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / PI);
}

} // namespace Math

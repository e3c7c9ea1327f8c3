/*
 * Keeps amounts as whole digits with a count of decimal places, so that rounding, comparing and
 * printing work on integers. Floating point appears only on the way in and out.
 */
#include "platform/base/decimal.h"

#include "platform/base/arithmetic.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MAX_SCALE = 9;

std::int64_t powerOfTen(int exponent) {
    std::int64_t power = 1;
    while (exponent-- > 0) {
        power *= 10;
    }
    return power;
}

} // namespace

Decimal Decimal::fromFloat(float value) {
    constexpr double SEVEN_DIGITS = 1e6;
    constexpr double LARGEST = 1e9;
    // Written as a negation so that NaN, which fails every comparison, also becomes zero.
    if (!(std::abs(value) <= LARGEST)) {
        return {};
    }
    double scaled = value;
    int scale = 0;
    // 4.99 is scaled to about 4,990,000 at scale 6, rounded there to shed the float's error, then
    // stripped of zeros to (499, 2). The limit on the scale ends the loop for zero and tiny
    // values.
    for (; std::abs(scaled) < SEVEN_DIGITS && scale < MAX_SCALE; ++scale) {
        scaled *= 10;
    }
    auto digits = static_cast<std::int64_t>(Math::roundHalfEven(scaled));
    for (; scale > 0 && digits % 10 == 0; --scale) {
        digits /= 10;
    }
    return {digits, scale};
}

Decimal Decimal::rounded(int places) const {
    if (scale_ <= places) {
        return *this;
    }
    const std::int64_t step = powerOfTen(scale_ - places);
    // Rounding down leaves a rest of zero or more for negative amounts too. For -2.5 to no places,
    // `below` is -3 and the rest is exactly half; -3 is odd, so the result is -2.
    const std::int64_t below = Math::floorDivide(digits_, step);
    const std::int64_t twiceTheRest = 2 * (digits_ - below * step);
    const bool goesUp = twiceTheRest > step || (twiceTheRest == step && below % 2 != 0);
    return {below + (goesUp ? 1 : 0), places};
}

float Decimal::toFloat() const {
    return static_cast<float>(static_cast<double>(digits_) /
                              static_cast<double>(powerOfTen(scale_)));
}

std::string Decimal::toString() const {
    // Padding to one digit more than the scale leaves a digit before the point: (5, 2) becomes
    // "005", then "0.05". The sign is added last so that it takes no place in the padding.
    std::string text = fmt::format("{:0{}}", std::abs(digits_), scale_ + 1);
    if (scale_ > 0) {
        text.insert(text.size() - scale_, ".");
    }
    return digits_ < 0 ? "-" + text : text;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    // Both sides are brought to the finer scale: 5.0 and 5 compare as 50 and 50.
    const int scale = std::max(scale_, other.scale_);
    return digits_ * powerOfTen(scale - scale_) <=>
           other.digits_ * powerOfTen(scale - other.scale_);
}

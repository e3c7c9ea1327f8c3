#pragma once

#include <compare>
#include <cstdint>
#include <string>

/// An exact amount in base ten that keeps its scale: 4.99 stays 4.99, and 5.0 stays 5.0.
class Decimal {
public:
    constexpr Decimal() = default;
    /// `digits` with the point `scale` places from the right: (499, 2) is 4.99.
    constexpr Decimal(std::int64_t digits, int scale) : digits_(digits), scale_(scale) {}
    static constexpr Decimal fromCents(std::int64_t cents) { return {cents, 2}; }
    /// Keeps the seven digits that a float is good for.
    static Decimal fromFloat(float value);

    /// To at most that many places, a half going to the even neighbour.
    Decimal rounded(int places) const;
    float toFloat() const;
    std::string toString() const;

    /// By value: 5.0 equals 5.
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

private:
    std::int64_t digits_ = 0;
    int scale_ = 0;
};

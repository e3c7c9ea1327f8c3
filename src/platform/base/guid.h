#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// A 128-bit identifier, written as in "0f8fad5b-d9cb-469f-a165-70867728950e". All zero by default.
class Guid {
public:
    /// A new one, whatever the game's random seed.
    static Guid random();
    /// Reads 32 hexadecimal digits, with or without the dashes.
    static std::optional<Guid> parse(std::string_view text);

    bool isEmpty() const { return *this == Guid(); }
    std::string toString() const;

    auto operator<=>(const Guid&) const = default;

private:
    std::array<char, 16> bytes_{};
};

template <>
struct std::hash<Guid> {
    std::size_t operator()(const Guid& guid) const {
        return std::hash<std::string>()(guid.toString());
    }
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// A seedable generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// The game's own generator. Main thread only.
    static Random& shared();
    /// What to seed the game with: the clock's time, unless a seed was fixed.
    static std::uint64_t startSeed();
    static void fixStartSeed(std::optional<std::uint64_t> seed);

    std::uint64_t next();
    /// From `min` up to but not including `max`; `min` when there is nothing between.
    int range(int min, int max);
    float range(float min, float max);
    /// From 0 up to but not including 1.
    float value();
    double valueDouble();

private:
    std::uint64_t state_;
};

/// Unguessable values, whatever the seed. Safe from any thread.
namespace SecureRandom {

std::string bytes(std::size_t count);
/// Evenly from 0 up to but not including `limit`.
std::uint32_t below(std::uint32_t limit);

} // namespace SecureRandom

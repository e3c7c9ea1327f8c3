/*
 * Draws repeatable numbers from a 64-bit state, and secure bytes from OpenSSL. The ranges and
 * fractions of Random all go through next(), so one extra draw shifts every number that follows.
 * SecureRandom shares none of that state.
 */
#include "platform/base/random.h"

#include "platform/base/clock.h"

#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

namespace {

std::optional<std::uint64_t> fixedStartSeed;

} // namespace

Random& Random::shared() {
    static Random random(startSeed());
    return random;
}

std::uint64_t Random::startSeed() {
    return fixedStartSeed.value_or(Clock::nowMs());
}

void Random::fixStartSeed(std::optional<std::uint64_t> seed) {
    fixedStartSeed = seed;
    // The shared generator reads its seed only when it is made, so it is replaced here to start
    // over.
    shared() = Random(startSeed());
}

// SplitMix64.
std::uint64_t Random::next() {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
    z = (z ^ z >> 27) * 0x94D049BB133111EB;
    return z ^ z >> 31;
}

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first, since the distance between two ints can exceed an int: from -2000000000 to
    // 2000000000 it is 4000000000.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and never rounds up to 1.
    return static_cast<float>(next() >> 40) * 0x1p-24f;
}

double Random::valueDouble() {
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

std::string SecureRandom::bytes(std::size_t count) {
    std::string result(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(result.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The system gives no secure random numbers");
    }
    return result;
}

std::uint32_t SecureRandom::below(std::uint32_t limit) {
    std::uint64_t number = 0;
    std::memcpy(&number, bytes(sizeof number).data(), sizeof number);
    return static_cast<std::uint32_t>(number % limit);
}

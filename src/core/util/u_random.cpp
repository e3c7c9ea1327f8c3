#include "core/util/u_random.h"

#include "core/util/process_wide.h"

#include <numeric>

namespace {

/// Seeded like the game, so that a fixed start seed repeats the shuffles too.
struct SeedSource {
    Random random{~Random::startSeed()};
};

} // namespace

Random URandom::newGenerator() {
    return Random(processWide<SeedSource>().random.next());
}

size_t URandom::pickWeighted(const std::vector<float>& weights, float draw) {
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0F);
    const float target = draw / (1 / total);
    float runningSum = 0;
    size_t lastPositive = 0;
    for (size_t position = 0; position < weights.size(); ++position) {
        runningSum += weights[position];
        if (target <= runningSum) {
            return position;
        }
        if (weights[position] > 0) {
            lastPositive = position;
        }
    }
    return lastPositive; // Rounding has put the target above the whole sum.
}

/*
 * Evaluates an easing curve either through its function or as a cubic given by two slopes, and
 * finds the named curves by enum value. The elastic curves are a sine wave that a power of two
 * damps towards the start or the end.
 */
#include "core/tween/easing.h"

#include <cmath>
#include <numbers>
#include <span>

namespace {

constexpr float TOLERANCE = 0.0001F;
constexpr float ELASTIC_PERIOD = 0.3F;

// The shift by a quarter period makes the wave -1 at time 0, so that the curve easing out starts
// at exactly 1 - 1 = 0.
float elasticWave(float time) {
    return std::sin((time - ELASTIC_PERIOD / 4) * 2 * std::numbers::pi_v<float> / ELASTIC_PERIOD);
}

float elasticEaseOut(float progress) {
    // At progress 1 the formula would still be about 0.0005 too high, so the end is set outright.
    if (std::abs(progress - 1) < TOLERANCE) {
        return 1;
    }
    return std::exp2(-10 * progress) * elasticWave(progress) + 1;
}

float elasticEaseIn(float progress) {
    const float fromEnd = progress - 1;
    if (std::abs(fromEnd) < TOLERANCE) {
        return 1;
    }
    return -std::exp2(10 * fromEnd) * elasticWave(fromEnd);
}

EasingCurve curveAt(std::span<const EasingCurve> curves, auto function) {
    const auto index = static_cast<size_t>(function);
    // A negative value turns into a huge index and so gets the linear curve too.
    return index < curves.size() ? curves[index] : Easing::Linear;
}

} // namespace

float EasingCurve::evaluate(float progress) const {
    if (function_) {
        return function_(progress);
    }
    // With slopes 2 and 0, half progress gives 0.125 * 2 + 0.5 - 0 = 0.75.
    const float square = progress * progress;
    const float cube = square * progress;
    return (cube - 2 * square + progress) * startTangent_ + (3 * square - 2 * cube) +
           (cube - square) * endTangent_;
}

namespace Easing {

constinit const EasingCurve EaseElasticOut(elasticEaseOut);
constinit const EasingCurve EaseElasticIn(elasticEaseIn);
constinit const EasingCurve EaseIn2([](float progress) { return progress * progress; });
constinit const EasingCurve EaseOut2([](float progress) { return std::sqrt(progress); });

// The list must keep the order of the enum, whose values serve as indices.
EasingCurve get(EasingFunction function) {
    return curveAt({{EaseOut, EaseOutBack, EaseIn, EaseInBack, EaseInOut, EaseInOutBack}},
                   function);
}

EasingCurve getGenerated(EasingFunctionGenerated function) {
    return curveAt({{EaseElasticOut, EaseElasticIn, EaseIn2, EaseOut2}}, function);
}

} // namespace Easing

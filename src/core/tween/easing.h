#pragma once

/// Maps the progress of a tween, 0 to 1, to the share of the way covered; may overshoot.
class EasingCurve {
public:
    using Function = float (*)(float progress);

    /// The cubic from (0, 0) to (1, 1) with these slopes at its ends.
    constexpr EasingCurve(float startTangent, float endTangent)
        : startTangent_(startTangent), endTangent_(endTangent) {}
    constexpr explicit EasingCurve(Function function) : function_(function) {}

    float evaluate(float progress) const;

private:
    Function function_ = nullptr;
    float startTangent_ = 1;
    float endTangent_ = 1;
};

enum class EasingFunction { EaseOut, EaseOutBack, EaseIn, EaseInBack, EaseInOut, EaseInOutBack };
enum class EasingFunctionGenerated { EaseElasticOut, EaseElasticIn, EaseIn2, EaseOut2 };

/// The named easing curves.
namespace Easing {

inline constexpr EasingCurve Linear([](float progress) { return progress; });
inline constexpr EasingCurve EaseOut(2.685534F, 0.009043597F);
inline constexpr EasingCurve EaseOutBack(4.56F, 0.08F);
inline constexpr EasingCurve EaseIn(0.009043597F, 2.685534F);
inline constexpr EasingCurve EaseInBack(0.08F, 4.56F);
inline constexpr EasingCurve EaseInOut(0, 0);
inline constexpr EasingCurve EaseInOutBack(-3.26F, -3.26F);
extern const EasingCurve EaseElasticOut;
extern const EasingCurve EaseElasticIn;
extern const EasingCurve EaseIn2;
extern const EasingCurve EaseOut2;

/// `Linear` for a value that names no curve.
EasingCurve get(EasingFunction function);
EasingCurve getGenerated(EasingFunctionGenerated function);

constexpr EasingCurve createSimpleCurve(float startTangent, float endTangent) {
    return {startTangent, endTangent};
}

} // namespace Easing

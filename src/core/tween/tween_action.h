#pragma once

#include "core/callbacks/callbacks.h"
#include "core/tween/easing.h"
#include "platform/base/callback.h"
#include "platform/base/geometry.h"
#include "platform/base/shared.h"

#include <optional>
#include <vector>

class UTweenable;

/// A chain of animation steps for a `UTweenManager` to run on a node. It can be copied and run any
/// number of times, but a repeat keeps its count across runs and copies: once its rounds are spent,
/// the chain plays once more at each run. Durations are in seconds.
///
///     UTweenAction::ScaleTo(0.2f, 1.3f).eased(Easing::EaseOut).then(UTweenAction::ScaleTo(0.3f,
///     1))
class UTweenAction {
public:
    /// What a step animates. Custom actions take further values from `UCustomField`.
    enum class Field {
        None,
        AlphaSprite,
        ColorSprite,
        ColorUI2DSprite,
        AlphaWidget,
        Position,
        Rotation,
        Scale,
        ProgressValue,
    };

    /// Writes the value for a progress, which an easing curve may take beyond 0 to 1.
    using Apply = Callback<void(float progress)>;
    /// Reads where the node stands as a step starts.
    using Begin = Callback<Apply(UTweenable& node)>;

    /// A chain of no steps, to be built up with `Add`.
    UTweenAction() = default;

    static UTweenAction DelayTime(float delay);
    /// Takes no time. It may capture the manager's or the node's owner: it never runs after them.
    static UTweenAction CallFunc(CallbackVoid callback);
    /// Destroys the node's object.
    static UTweenAction RemoveFromParent();

    static UTweenAction MoveTo(float duration, Vec2 point);
    static UTweenAction MoveTo(float duration, float x, float y) {
        return MoveTo(duration, {x, y});
    }
    static UTweenAction MoveBy(float duration, Vec2 offset);
    /// Along the parabola that passes through `maxPoint` half way.
    static UTweenAction MoveToBezier(float duration, Vec2 maxPoint, Vec2 endPoint);
    static UTweenAction ScaleTo(float duration, Vec2 scale);
    static UTweenAction ScaleTo(float duration, float scale) {
        return ScaleTo(duration, {scale, scale});
    }
    static UTweenAction RotateTo(float duration, float degrees);
    static UTweenAction RotateBy(float duration, float degrees);
    /// Fades the object with everything below it.
    static UTweenAction FadeToWidget(float duration, float opacity);
    /// Fades the widget's own picture only.
    static UTweenAction FadeToSprite(float duration, float opacity);
    static UTweenAction ColorToSprite(float duration, float greyLevel);
    static UTweenAction ColorToUI2DSprite(float duration, float greyLevel);
    static UTweenAction ProgressTo(float duration, float value);

    static UTweenAction createCustomAction(float duration, Field field, Begin begin);
    /// Hands the progress, from 0 to 1, to a function in every frame.
    static UTweenAction CallEachFrame(float duration, Apply apply);

    /// Eases the first step of the chain.
    static UTweenAction Ease(EasingCurve curve, UTweenAction action);
    /// Plays the chain that many times in all, and at least once. The rounds are counted down in
    /// the action, not in each run of it.
    static UTweenAction Repeat(UTweenAction action, int times);
    /// Comes to rest at the end of a round while the player is away (see `PlayerPresence`), and
    /// goes on when she is back.
    static UTweenAction RepeatForever(UTweenAction action);
    /// Never rests: for what shows that the game is busy, such as a spinner.
    static UTweenAction RepeatWithoutRest(UTweenAction action);

    [[nodiscard]] UTweenAction then(const UTweenAction& next) const;
    /// Eases the last step of the chain, so that it can follow the step it is meant for.
    [[nodiscard]] UTweenAction eased(EasingCurve curve) const;
    /// Tags every step for `stopAllActionsByTag`.
    [[nodiscard]] UTweenAction tagged(int tag) const;
    /// The handler hears true each time the chain's first step finishes, in every round of a
    /// repeat, and false when the chain is stopped during that step. A step that takes no time has
    /// no end to hear. What waits for the whole chain awaits `UTweenManager::runActionAsync`.
    [[nodiscard]] UTweenAction onEnd(CallbackSuccess handler) const;

    /// Appends to this chain in place.
    void Add(const UTweenAction& next);

private:
    friend class UTweenRun;

    struct Step {
        float duration = 0;
        Field field = Field::None;
        Begin begin;
        /// Set for a step that takes no time.
        Callback<void(UTweenable&)> immediate;
        std::optional<EasingCurve> ease;
        int tag = 0;
        std::vector<CallbackSuccess> onEnd;
    };

    /// The end of the chain that plays more than once.
    struct Loop {
        size_t firstStep = 0;
        /// The rounds still to play, shared by every copy of the action; absent for ever.
        Shared<int> roundsLeft;
        bool restsWhileAway = false;
    };

    explicit UTweenAction(Step step) : steps_{std::move(step)} {}

    std::vector<Step> steps_;
    std::optional<Loop> loop_;
};

namespace UCustomField {

/// A field that no other kind of action uses.
UTweenAction::Field generateField();

} // namespace UCustomField

/*
 * Builds tween actions, which are lists of steps with an optional loop over their tail. A step on
 * a field holds a function that reads the start value when the step begins and returns another
 * that writes the value for each progress. One action can therefore run again from wherever the
 * node then stands. `Add` changes a chain in place, while `then`, `eased`, `tagged` and `onEnd`
 * work on a copy.
 */
#include "core/tween/tween_action.h"

#include "core/tween/quadratic_bezier_curve.h"
#include "core/tween/tweenable.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

#include <cmath>

namespace {

using Field = UTweenAction::Field;

/// A built-in field and the node's accessors for it.
template <class T>
struct Binding {
    Field field;
    T (UTweenable::*get)() const;
    void (UTweenable::*set)(T);
};

constexpr Binding<Vec2> POSITION{Field::Position, &UTweenable::getPosition,
                                 &UTweenable::setPosition};
constexpr Binding<Vec2> SCALE{Field::Scale, &UTweenable::getScale, &UTweenable::setScale};
constexpr Binding<float> ROTATION{Field::Rotation, &UTweenable::getRotation,
                                  &UTweenable::setRotation};
constexpr Binding<float> ALPHA_WIDGET{Field::AlphaWidget, &UTweenable::getAlphaWidget,
                                      &UTweenable::setAlphaWidget};
constexpr Binding<float> ALPHA_SPRITE{Field::AlphaSprite, &UTweenable::getAlphaSprite,
                                      &UTweenable::setAlphaSprite};
constexpr Binding<float> COLOR_SPRITE{Field::ColorSprite, &UTweenable::getColorSprite,
                                      &UTweenable::setColorSprite};
// Shares its accessors with `COLOR_SPRITE` but has a field of its own, so the two can be told
// apart by field although they write the same value.
constexpr Binding<float> COLOR_UI_SPRITE{Field::ColorUI2DSprite, &UTweenable::getColorSprite,
                                         &UTweenable::setColorSprite};
constexpr Binding<float> PROGRESS{Field::ProgressValue, &UTweenable::getProgressValue,
                                  &UTweenable::setProgressValue};

/// `valueAt` gives the field's value from where it started and the progress.
template <class T>
UTweenAction createFieldAction(float duration, Binding<T> binding, auto valueAt) {
    return UTweenAction::createCustomAction(duration, binding.field, [=](UTweenable& node) {
        // The start value is captured here, once for each beginning of the step. The node is held
        // by reference, so the returned function must not be called after the node is gone.
        return [&node, valueAt, set = binding.set, start = (node.*binding.get)()](float progress) {
            (node.*set)(valueAt(start, progress));
        };
    });
}

template <class T>
UTweenAction changeTo(float duration, Binding<T> binding, T end) {
    return createFieldAction(duration, binding, [end](T start, float progress) {
        // The end value is returned as it is at progress 1, because the sum could miss it by a
        // rounding error. From 10 to 20, progress 0.25 gives 12.5, and an overshoot to 1.1 gives
        // 21.
        return progress == 1 ? end : start + (end - start) * progress;
    });
}

template <class T>
UTweenAction changeBy(float duration, Binding<T> binding, T offset) {
    // Each value is worked out from the start and not from the last frame, so rounding errors do
    // not add up. An offset of 10 takes a node from 5 to 15, and a second run takes it to 25.
    return createFieldAction(
        duration, binding, [offset](T start, float progress) { return start + offset * progress; });
}

} // namespace

UTweenAction UTweenAction::DelayTime(float delay) {
    // With an empty `begin` there is nothing to write, so the step only takes up time.
    return createCustomAction(delay, Field::None, {});
}

UTweenAction UTweenAction::CallFunc(CallbackVoid callback) {
    return UTweenAction({.immediate = [callback](UTweenable&) { callback(); }});
}

UTweenAction UTweenAction::RemoveFromParent() {
    return UTweenAction({.immediate = [](UTweenable& node) { node.sceneObject().destroy(); }});
}

UTweenAction UTweenAction::MoveTo(float duration, Vec2 point) {
    return changeTo(duration, POSITION, point);
}

UTweenAction UTweenAction::MoveBy(float duration, Vec2 offset) {
    return changeBy(duration, POSITION, offset);
}

UTweenAction UTweenAction::MoveToBezier(float duration, Vec2 maxPoint, Vec2 endPoint) {
    // From (0, 0) to (100, 0) through (50, 100) the control point is (50, 200), and half progress
    // gives (50, 100). It depends on the start, so it can be found only once the node's position
    // has been read.
    return createFieldAction(duration, POSITION, [=](Vec2 start, float progress) {
        return QuadraticBezierCurve{maxPoint}.getNextPoint(start, endPoint, progress);
    });
}

UTweenAction UTweenAction::ScaleTo(float duration, Vec2 scale) {
    return changeTo(duration, SCALE, scale);
}

UTweenAction UTweenAction::RotateTo(float duration, float degrees) {
    return changeTo(duration, ROTATION, degrees);
}

UTweenAction UTweenAction::RotateBy(float duration, float degrees) {
    return changeBy(duration, ROTATION, degrees);
}

UTweenAction UTweenAction::FadeToWidget(float duration, float opacity) {
    return changeTo(duration, ALPHA_WIDGET, opacity);
}

UTweenAction UTweenAction::FadeToSprite(float duration, float opacity) {
    return changeTo(duration, ALPHA_SPRITE, opacity);
}

UTweenAction UTweenAction::ColorToSprite(float duration, float greyLevel) {
    return changeTo(duration, COLOR_SPRITE, greyLevel);
}

UTweenAction UTweenAction::ColorToUI2DSprite(float duration, float greyLevel) {
    return changeTo(duration, COLOR_UI_SPRITE, greyLevel);
}

UTweenAction UTweenAction::ProgressTo(float duration, float value) {
    return changeTo(duration, PROGRESS, value);
}

UTweenAction UTweenAction::createCustomAction(float duration, Field field, Begin begin) {
    // Comparisons with NaN are false, so a test for the end of such a step might never succeed.
    // Negative and infinite durations pass unchanged.
    if (std::isnan(duration)) {
        Log::error("UTweenable: NaN time passed");
        duration = 0;
    }
    return UTweenAction({.duration = duration, .field = field, .begin = std::move(begin)});
}

UTweenAction UTweenAction::CallEachFrame(float duration, Apply apply) {
    return createCustomAction(duration, Field::None, [apply](UTweenable&) { return apply; });
}

UTweenAction UTweenAction::Ease(EasingCurve curve, UTweenAction action) {
    if (!action.steps_.empty()) {
        // Replaces any curve the step already had; the two are not combined. An empty chain has no
        // first step and comes back as it is.
        action.steps_.front().ease = curve;
    }
    return action;
}

UTweenAction UTweenAction::Repeat(UTweenAction action, int times) {
    // The loop starts at step 0 and takes the place of any earlier one, so repeats do not nest:
    // `Repeat(Repeat(a, 2), 3)` plays `a` three times, not six.
    action.loop_ = Loop{.roundsLeft = Shared<int>::make(times)};
    return action;
}

UTweenAction UTweenAction::RepeatForever(UTweenAction action) {
    // Without `roundsLeft` the loop has no count to run down.
    action.loop_ = Loop{.restsWhileAway = true};
    return action;
}

UTweenAction UTweenAction::RepeatWithoutRest(UTweenAction action) {
    action.loop_ = Loop{};
    return action;
}

UTweenAction UTweenAction::then(const UTweenAction& next) const {
    // Working on a copy lets one chain serve as the common beginning of several others.
    UTweenAction chain = *this;
    chain.Add(next);
    return chain;
}

UTweenAction UTweenAction::eased(EasingCurve curve) const {
    UTweenAction chain = *this;
    if (!chain.steps_.empty()) {
        chain.steps_.back().ease = curve;
    }
    return chain;
}

UTweenAction UTweenAction::tagged(int tag) const {
    UTweenAction chain = *this;
    // Only the steps present now get the tag. In `a.tagged(1).then(b)` the steps of `b` keep their
    // own.
    for (Step& step : chain.steps_) {
        step.tag = tag;
    }
    return chain;
}

UTweenAction UTweenAction::onEnd(CallbackSuccess handler) const {
    UTweenAction chain = *this;
    if (!chain.steps_.empty()) {
        // Handlers add up, so a second call does not replace the first. The handler stays with
        // this step when more steps are appended.
        chain.steps_.front().onEnd.push_back(std::move(handler));
    }
    return chain;
}

void UTweenAction::Add(const UTweenAction& next) {
    // Only the end of a chain repeats, so a repetition of the steps so far is given up.
    loop_ = next.loop_;
    // The loop counts from the start of its own chain, so it moves by the number of steps before
    // it. This must come before the append, which changes that number. A loop from step 1, added
    // after two steps, then starts at step 3.
    if (loop_) {
        loop_->firstStep += steps_.size();
    }
    Lists::append(steps_, next.steps_);
}

UTweenAction::Field UCustomField::generateField() {
    // The ids start far above the built-in fields, so they cannot collide with them. They follow
    // the order of the calls, so an id is good only within one run of the program.
    static int nextFieldId = 5000;
    return static_cast<Field>(nextFieldId++);
}

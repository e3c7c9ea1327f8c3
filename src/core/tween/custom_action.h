#pragma once

#include "core/tween/tween_action.h"
#include "core/tween/tweenable.h"
#include "platform/base/log.h"
#include "platform/base/weak.h"

#include <cmath>

/// A kind of tween action for one property of a widget or component, which it finds on the node:
///
///     const UCustomAction<Label, float> FontSize{"Label", &Label::fontSize, &Label::setFontSize};
///     tween.runAction(title, FontSize.createAction(0.3f, 60));
///     tween.stopAllActionsByField(title, FontSize.field());
template <class Target, class Value>
class UCustomAction {
public:
    using Read = Value (Target::*)() const;
    using Write = void (Target::*)(Value);

    UCustomAction(const char* targetName, Read read, Write write)
        : targetName_(targetName), read_(read), write_(write) {}

    UTweenAction::Field field() const { return field_; }

    /// On a node without a `Target` the action is reported, and takes its time doing nothing.
    UTweenAction createAction(float duration, Value targetValue) const {
        return createPath(duration, [targetValue](Value start, float progress) {
            return interpolate(start, targetValue, progress);
        });
    }

    /// As `createAction`, swinging to both sides of the way along `impactAxis`.
    UTweenAction createSinusoidalAction(float duration, Value targetValue, float sinFrequency,
                                        Value impactAxis) const {
        constexpr float SAMPLE_RATE = 10;
        return createPath(duration, [=](Value start, float progress) {
            return interpolate(start, targetValue, progress) +
                   impactAxis * std::sin(sinFrequency * duration / SAMPLE_RATE * progress);
        });
    }

    /// `valueAt` gives the value from where it started and the progress.
    template <class ValueAt>
    UTweenAction createPath(float duration, ValueAt valueAt) const {
        auto begin = [kind = *this, valueAt](UTweenable& node) -> UTweenAction::Apply {
            Target* target = kind.find(node);
            if (!target) {
                return {};
            }
            return weakly(target, [=, start = (target->*kind.read_)()](float progress) {
                (target->*kind.write_)(valueAt(start, progress));
            });
        };
        return UTweenAction::createCustomAction(duration, field_, begin);
    }

    Value getValue(UTweenable& node) const {
        const Target* target = find(node);
        return target ? (target->*read_)() : Value();
    }

    void setValue(UTweenable& node, Value value) const {
        if (Target* target = find(node)) {
            (target->*write_)(value);
        }
    }

private:
    static Value interpolate(Value start, Value end, float progress) {
        if constexpr (std::is_arithmetic_v<Value>) {
            return progress == 1 ? end : start + (end - start) * progress;
        } else {
            return progress == 1 ? end : lerp(start, end, progress);
        }
    }

    Target* find(UTweenable& node) const {
        Target* target = node.sceneObject().component<Target>();
        if (!target) {
            Log::error("Component {0} is missing on {1}", targetName_, node.sceneObject().name());
        }
        return target;
    }

    const char* targetName_;
    Read read_;
    Write write_;
    UTweenAction::Field field_ = UCustomField::generateField();
};

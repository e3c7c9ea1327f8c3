#pragma once

#include "core/tween/tween_action.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

class SpriteWidget;

/// Tweens the multiplier of a node's `ColorMultiplyEffect`, adding one where there is none.
class ColorMultiplyEffectAction {
public:
    UTweenAction::Field field() const { return field_; }
    UTweenAction createAction(float duration, Color target) const;

private:
    UTweenAction::Field field_ = UCustomField::generateField();
};

/// While enabled, multiplies the colours of the sprite that it sits on. Above 1 it brightens.
class ColorMultiplyEffect : public Component {
public:
    static const ColorMultiplyEffectAction ColorTo;

    Color colorMultiplier() const { return colorMultiplier_; }
    void setColorMultiplier(Color multiplier);

private:
    void configure(const Attributes& attributes) override;
    void onEnabled() override;
    void onDisabled() override;

    Color colorMultiplier_;
    /// Set while the effect is on it.
    Weak<SpriteWidget> targetSprite_;
    Color originalEffect_;
};

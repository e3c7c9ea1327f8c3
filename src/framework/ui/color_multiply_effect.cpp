/*
 * Applies a colour multiplier to a sprite while the component is enabled, and lets a tween drive
 * it. The tween writes through setColorMultiplier, which stores the value and passes it to the
 * sprite only while one is held, between onEnabled and onDisabled.
 */
#include "framework/ui/color_multiply_effect.h"

#include "core/tween/tweenable.h"
#include "platform/ui/sprite_widget.h"

REGISTER_COMPONENT(ColorMultiplyEffect);

const ColorMultiplyEffectAction ColorMultiplyEffect::ColorTo;

UTweenAction ColorMultiplyEffectAction::createAction(float duration, Color target) const {
    const auto begin = [target](UTweenable& node) -> UTweenAction::Apply {
        auto* effect = &node.sceneObject().getOrAddComponent<ColorMultiplyEffect>();
        // The start colour is read when begin runs on the node, not when the action is created.
        return weakly(effect, [=, start = effect->colorMultiplier()](float progress) {
            effect->setColorMultiplier(lerp(start, target, progress));
        });
    };
    return UTweenAction::createCustomAction(duration, field_, begin);
}

void ColorMultiplyEffect::setColorMultiplier(Color multiplier) {
    colorMultiplier_ = multiplier;
    if (targetSprite_) {
        targetSprite_->setColorEffect(multiplier);
    }
}

void ColorMultiplyEffect::configure(const Attributes& attributes) {
    attributes.read("colorMultiplier", colorMultiplier_);
}

void ColorMultiplyEffect::onEnabled() {
    targetSprite_ = sceneObject().component<SpriteWidget>();
    if (targetSprite_) {
        // Must be read before the multiplier is set, or onDisabled would put back the multiplier
        // instead of the sprite's own effect.
        originalEffect_ = targetSprite_->colorEffect();
        targetSprite_->setColorEffect(colorMultiplier_);
    }
}

void ColorMultiplyEffect::onDisabled() {
    // Letting go of the sprite makes later changes of the multiplier wait for the next onEnabled.
    if (SpriteWidget* sprite = std::exchange(targetSprite_, nullptr).get()) {
        sprite->setColorEffect(originalEffect_);
    }
}

/*
 * Makes amount labels that grow at a source object and fly to their counters, and plays the sounds
 * that go with flying prizes. `startFlying` works out how long each label needs, and `fly` uses
 * that time to delay its callback, so the callback hangs on a timer and not on the labels
 * themselves.
 */
#include "economy/experience/ui/experience_fly_animation.h"

#include "core/sound/sound_manager.h"
#include "core/text/numbers_format.h"
#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(ExperienceFlyAnimation);
REGISTER_COMPONENT(ProductFlySound);

namespace {

constexpr float APPEAR_TIME = 0.2f;
constexpr float SECOND_LABEL_DELAY = 0.3f;
constexpr float FLY_SPEED = 900;
constexpr int SOUND_INTERVAL_MS = 1500;

} // namespace

void ExperienceFlyAnimation::fly(const SceneObject& from, int experience, int crystals,
                                 CallbackVoid callback) {
    // With nothing to fly the callback is still scheduled, with a delay of 0.
    float duration = 0;
    if (experience > 0) {
        duration = startFlying("experienceFlyingLabel", experience, 0, from, *experienceFlyTo_);
    }
    if (crystals > 0) {
        // The crystals wait only if an experience label goes first, and share its target when the
        // scene has none for them.
        duration =
            startFlying("crystalsFlyingLabel", crystals, experience > 0 ? SECOND_LABEL_DELAY : 0,
                        from, crystalsFlyTo_ ? *crystalsFlyTo_ : *experienceFlyTo_);
        SoundManager::playEffectOnce("crystals_fly", SOUND_INTERVAL_MS);
    }
    UTweenManager::of(*this).delayTime(duration, std::move(callback));
}

float ExperienceFlyAnimation::startFlying(std::string_view labelTemplate, int amount, float delay,
                                          const SceneObject& from, const SceneObject& target) {
    SceneObject& layer = *experienceFlyTo_->parent();
    const Ref<SceneObject> label = instantiate(labelTemplate, layer);
    label->get<Label>("amount").setText("+" + NumbersFormat::formatLongNumber(amount));
    label->setWorldPosition(from.worldPosition());
    // Scale 0 keeps the label unseen during its delay.
    label->setScale(0);

    // `position` and `MoveTo` work in the layer's coordinates, so the target is converted to them.
    const Vec2 end = layer.toLocal(target.worldPosition());
    // The speed is fixed and the time follows the distance: 450 units take 0.5 seconds. With a
    // delay of 0.3 and 0.2 for appearing, the method returns 1.0.
    const float moveTime = distance(label->position(), end) / FLY_SPEED;
    UTweenManager::of(*this).runAction(label, UTweenAction::DelayTime(delay)
                                                  .then(UTweenAction::ScaleTo(APPEAR_TIME, 1))
                                                  .then(UTweenAction::MoveTo(moveTime, end))
                                                  .then(UTweenAction::RemoveFromParent()));
    return delay + APPEAR_TIME + moveTime;
}

void ProductFlySound::onCreated() {
    SoundManager::playEffect(soundOnFly_);
}

/*
 * Turns the prize wheel by hand or by a tween, and makes its pointer tick as sectors pass. Press,
 * drag and release rotate the disc directly, and a fast enough release signals a click just as the
 * button does; the owner answers by calling startWheelAnimation with the chosen sector. In both
 * cases onUpdate measures the disc's real rotation from frame to frame, and from that come the
 * speed, the direction and the ticks. The direction left by the hand decides which way the spin
 * goes.
 */
#include "popups/ui/daily_bonus/wheel.h"

#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"
#include "platform/audio/audio.h"
#include "platform/base/arithmetic.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/random.h"

#include <cmath>

REGISTER_COMPONENT(Wheel);

namespace {

using DailyBonusRewards::WHEEL_SECTIONS;

constexpr float FULL_TURN = 360;
// Half of this must stay above JITTER, or a spin could stop in a neighbouring sector. With 12
// sections the half is 15 degrees, which is enough for 14; with 13 it would be about 13.8.
constexpr float SECTOR_ANGLE = FULL_TURN / WHEEL_SECTIONS;
/// How far from the middle of its sector a spin may stop.
constexpr float JITTER = 14;
constexpr float EXTRA_TURNS = 5 * FULL_TURN;
// Sets the length of a spin. The travel is 1800 to 2160 degrees either way, so a spin takes 7.5 to
// 9 seconds.
constexpr float AVERAGE_SPIN_SPEED = 240;
constexpr EasingCurve SPIN_CURVE = Easing::createSimpleCurve(2.9711289f, 0);
constexpr float MAX_SPEED = 500;
constexpr float FLICK_SPEED = 200;

/// From 0 up to 360.
float normalized(float degrees) {
    // Rounding down also lifts negative angles into range: -30 gives -30 + 360 = 330.
    return degrees - FULL_TURN * std::floor(degrees / FULL_TURN);
}

/// Anticlockwise from one direction to the other, between -180 and 180.
float angleBetween(Vec2 from, Vec2 to) {
    return Math::toDegrees(
        std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y));
}

} // namespace

DailyBonusSector Wheel::getSector(float degrees) {
    // The remainder matters at the seam: a tiny negative angle can round to exactly 360 in
    // normalized, which would give an index one past the last sector.
    return static_cast<DailyBonusSector>(Math::floorToInt(normalized(degrees) / SECTOR_ANGLE) %
                                         WHEEL_SECTIONS);
}

float Wheel::getSectorCenter(DailyBonusSector sector) {
    return (static_cast<float>(sector) + 0.5f) * SECTOR_ANGLE;
}

Task<void> Wheel::startWheelAnimation(DailyBonusSector category) {
    // A second call returns at once, even while the first spin is still running.
    if (std::exchange(hasStarted_, true)) {
        co_return;
    }
    // Also drops a drag in progress, so the finger and the tween don't both rotate the disc.
    setClickable(false);
    try {
        co_await spin(category);
    } catch (...) {
        isTurning_ = false;
        Log::currentException("Exception in Wheel::startWheelAnimation: ");
    }
}

Task<void> Wheel::spin(DailyBonusSector category) {
    const float target = getSectorCenter(category) + Random::shared().range(-JITTER, JITTER);
    const float ahead = normalized(target - disc_->rotation());
    // From rotation 100 to target 40, ahead is 300. Anticlockwise the travel is 300 + 1800 = 2100,
    // and clockwise 300 - 360 - 1800 = -1860; both end at 40 after whole turns are removed.
    const float travel = direction_ > 0 ? ahead + EXTRA_TURNS : ahead - FULL_TURN - EXTRA_TURNS;
    const auto turn = UTweenAction::RotateBy(std::abs(travel) / AVERAGE_SPIN_SPEED, travel);
    isTurning_ = true;
    if (!co_await UTweenManager::of(*this).runActionAsync(disc_, turn.eased(SPIN_CURVE))) {
        co_return;
    }
    isTurning_ = false;

    SoundManager::playEffect("wheel_stop");
    // The winning icon swells, settles and rests for 0.8 seconds in all, and the caller's await
    // lasts until then.
    co_await UTweenManager::of(*this).runActionAsync(
        disc_->get(enumName(category)),
        UTweenAction::ScaleTo(0.25f, 1.5f)
            .eased(Easing::EaseInBack)
            .then(UTweenAction::ScaleTo(0.25f, 1).eased(Easing::EaseOutBack))
            .then(UTweenAction::DelayTime(0.3f)));
}

void Wheel::hideWheel() {
    UTweenManager::of(*this).runAction(
        sceneObject(), UTweenAction::FadeToWidget(0.5f, 0).then(
                           UTweenAction::CallFunc([this] { sceneObject().setActive(false); })));
}

void Wheel::setClickable(bool isClickable) {
    touchPosition_.reset();
    spinnerButton_->setInputEnabled(isClickable);
    isClickable_ = isClickable;
}

void Wheel::onCreated() {
    // Starts from the layout's rotation, so the first measured frame shows no false jump or tick.
    previousAngle_ = disc_->rotation();
    lastSector_ = static_cast<int>(sectorUnderPointer());
    spinnerButton_->clicked.add(this, [this] { signalOnWheelClick.Invoke(); });
    touchArea_->pressed.add(this, [this](const Pointer& pointer) { onPress(pointer); });
    touchArea_->dragged.add(this, [this](const Pointer& pointer) { onDrag(pointer); });
    touchArea_->released.add(this, [this](const Pointer&) { onRelease(); });
}

void Wheel::onUpdate() {
    if (!isTurning_ || MainLoop::deltaTime() <= 0) {
        return;
    }
    // Takes the short way across the seam: from 350 to 10 the difference of -340 becomes 20. This
    // holds while the disc turns less than half a turn a frame.
    const float turned = std::remainder(disc_->rotation() - previousAngle_, FULL_TURN);
    previousAngle_ = disc_->rotation();
    speed_ = std::min(std::abs(turned) / MainLoop::deltaTime(), MAX_SPEED);
    // A still frame keeps the last direction, so a pause before release doesn't lose it.
    if (turned != 0) {
        direction_ = turned > 0 ? 1 : -1;
    }

    const int sector = static_cast<int>(sectorUnderPointer());
    // At most one tick a frame, however many borders were crossed.
    if (std::exchange(lastSector_, sector) != sector) {
        kickPointer();
    }
}

void Wheel::onPress(const Pointer& pointer) {
    if (isClickable_) {
        touchPosition_ = touchArea_->toLocal(pointer.position);
        isTurning_ = true;
        // A press without movement leaves anticlockwise as the direction and no speed, so it can't
        // pass for a flick.
        direction_ = 1;
        speed_ = 0;
    }
}

void Wheel::onDrag(const Pointer& pointer) {
    if (touchPosition_) {
        const Vec2 position = touchArea_->toLocal(pointer.position);
        disc_->setRotation(disc_->rotation() + angleBetween(*touchPosition_, position));
        // Each event is measured from the one before, so a drag can add up to more than a full
        // turn.
        touchPosition_ = position;
    }
}

void Wheel::onRelease() {
    // With no drag of its own to end, a release must leave isTurning_ alone: a finger lifted
    // during the spin would otherwise silence the ticks.
    if (!std::exchange(touchPosition_, std::nullopt)) {
        return;
    }
    isTurning_ = false;
    // This is the speed of the last measured frame, so a finger that stops before lifting doesn't
    // flick the wheel.
    if (speed_ > FLICK_SPEED) {
        signalOnWheelClick.Invoke();
    }
}

void Wheel::kickPointer() {
    constexpr float KICK_TIME = 0.05f;
    constexpr float RETURN_TIME = 0.3f;
    constexpr float FULL_SWING = 50;

    // It hangs from above, so it swings against the disc's own sense, and less the further out it
    // is.
    const float push = -static_cast<float>(direction_) * speed_ * KICK_TIME;
    const float swing = (pointer_->rotation() + push) / FULL_SWING;
    // At 500 degrees a second from rest the push is 25 degrees, the swing 0.5, and the pointer
    // goes 25 * 0.75 = 18.75 degrees out. The cap keeps at least a twentieth of the push.
    const float angle = pointer_->rotation() + push * (1 - std::min(swing * swing, 0.95f));
    UTweenManager& tween = UTweenManager::of(*this);
    // Replacing the running actions lets a new tick cut short the return of the last one, so quick
    // ticks hold the pointer out.
    tween.replaceActions(pointer_, UTweenAction::RotateTo(KICK_TIME, angle)
                                       .eased(Easing::EaseOut)
                                       .then(UTweenAction::RotateTo(RETURN_TIME, 0)));
    if (SoundManager::isSoundOn()) {
        // Grows with the speed and reaches its limit at half of MAX_SPEED, 250 degrees a second.
        Audio::playOneShot("wheel_tick", std::min(2 * speed_ / MAX_SPEED, 1.0f));
    }
}

/*
 * Turns presses, moves, wheel turns and pinches into pans, flings, zooms and clicks, and copies
 * the rig's state to the camera on each update. A press becomes a drag once it has moved far
 * enough; released before that it is a click, and released after it the camera flies on.
 * lastGesture_ links input and update: during a drag or a pinch the matching animation rests, so
 * that it does not pull against the fingers. Pixels are first scaled to a screen 1080 high and
 * then to world units.
 */
#include "world_view/iso/iso_input.h"

#include "core/util/process_wide.h"
#include "platform/base/main_loop.h"
#include "platform/device/application.h"
#include "platform/device/input.h"

#include <cmath>

REGISTER_COMPONENT(IsoInput);

namespace {

/// Distances on the screen are measured as if it were this high.
constexpr float ScreenHeight = 1080;
constexpr float WheelZoomSpeed = 0.3f;
constexpr float FingerZoomSpeed = 2;
/// A press that moves farther on either axis is a drag.
constexpr float MoveDiff = 30;
constexpr float DragFlyCoef = 0.5f;
constexpr float MaxFly = 25;

struct CurrentInput {
    Weak<IsoInput> input;
};

float screenScale() {
    return ScreenHeight / Screen::size().y;
}

} // namespace

IsoInput* IsoInput::currentInput() {
    return processWide<CurrentInput>().input.get();
}

void IsoInput::setIgnoreInput(bool isIgnored) {
    if (IsoInput* input = currentInput()) {
        input->ignoreInput_ = isIgnored;
    }
}

void IsoInput::configure(const Attributes& attributes) {
    attributes.read("ignoreDrag", ignoreDrag_);
    attributes.read("ignoreZoom", ignoreZoom_);
    attributes.read("ignoreInput", ignoreInput_);
}

void IsoInput::onCreated() {
    UiRoot::inputReceived().add(this, [this](const InputEvent& event) { onInput(event); });
}

void IsoInput::onEnabled() {
    processWide<CurrentInput>().input = this;
}

void IsoInput::onDisabled() {
    // Another input may have been enabled since, and it must stay the current one.
    if (currentInput() == this) {
        processWide<CurrentInput>().input = nullptr;
    }
}

void IsoInput::onUpdate() {
    rig_.setAspect(Screen::size().x / Screen::size().y);
    // Otherwise the spring back from beyond the zoom limits would work against the pinch.
    if (lastGesture_ != Gesture::Zoom) {
        rig_.animateZoom(MainLoop::deltaTime());
    }
    if (lastGesture_ != Gesture::Drag) {
        rig_.animatePosition(MainLoop::deltaTime());
    }
    camera_->setPosition(rig_.getCameraPosition());
    // The zoom is half the visible height, and the camera wants world units for one unit of the
    // UI. A zoom of 6 with a UI 1200 high gives 0.01.
    camera_->setOrthographicSize(2 * rig_.getCameraZoom() / UiRoot::size().y);
}

void IsoInput::onInput(const InputEvent& event) {
    if (!isActiveAndEnabled() || ignoreInput_ || UiRoot::isInputIgnored()) {
        return;
    }
    // Over a widget nothing begins and nothing is clicked, but a drag goes on.
    const bool isOverWidget = UiRoot::widgetAt(UiRoot::toWorld(event.position)) != nullptr;
    if (event.type == InputEvent::Type::Release || event.type == InputEvent::Type::Cancel) {
        // A release over a widget counts as cancelled, which suppresses the click but still lets a
        // drag fling. It has to be handled before the widget check, or the gesture would stay at
        // MouseDown.
        release(isOverWidget || event.type == InputEvent::Type::Cancel);
    } else if (isOverWidget && lastGesture_ != Gesture::Drag) {
        return;
    } else if (event.type == InputEvent::Type::Press) {
        press(event.position);
    } else if (event.type == InputEvent::Type::Move) {
        move(event.position);
    } else if (event.type == InputEvent::Type::Wheel) {
        turnWheel(event.wheel.y);
    }
}

void IsoInput::press(Vec2 position) {
    finger_ = position;
    pressed_ = beforeLastStep_ = {position, MainLoop::time()};
    lastGesture_ = Gesture::MouseDown;
}

void IsoInput::move(Vec2 position) {
    if (ignoreDrag_ || (lastGesture_ != Gesture::MouseDown && lastGesture_ != Gesture::Drag)) {
        return;
    }
    // On a screen 2160 high the scale is 0.5, so at 0.01 world units per unit a step of 100 pixels
    // moves the camera by 0.5.
    const Vec2 step = (position - finger_) * screenScale() * rig_.unitsPerScreenUnit(ScreenHeight);
    beforeLastStep_ = {std::exchange(finger_, position), MainLoop::time()};
    // The camera goes against the finger, so the map follows it. This starts with the first move,
    // before the press counts as a drag.
    rig_.setCameraPosition(rig_.getCameraPosition() - step, false);

    const Vec2 moved = (finger_ - pressed_.position) * screenScale();
    if (std::max(std::abs(moved.x), std::abs(moved.y)) > MoveDiff) {
        lastGesture_ = Gesture::Drag;
    }
}

void IsoInput::release(bool isCancelled) {
    // A pinch that ends here neither flings nor clicks.
    const Gesture ended = std::exchange(lastGesture_, Gesture::None);
    if (ended == Gesture::Drag) {
        fling();
    } else if (ended == Gesture::MouseDown && !isCancelled) {
        signalUnhadledClick.Invoke();
    }
}

void IsoInput::fling() {
    constexpr float RESTING_SPEED = 0.1f;
    const Vec2 lastStep = finger_ - beforeLastStep_.position;
    // The time runs up to the release, so a pause before letting go weakens the fling. The frame's
    // time is the lower limit, which keeps a release in the same frame as the last move from
    // dividing by almost nothing.
    const float seconds =
        std::max<float>(MainLoop::time() - beforeLastStep_.time, MainLoop::deltaTime());
    const Vec2 speed = lastStep == Vec2()
                           ? (finger_ - pressed_.position).normalized() * RESTING_SPEED
                           : lastStep / seconds;
    // The flight is half a second's travel at that speed, and at most 25 world units.
    const Vec2 flight = speed * screenScale() * rig_.unitsPerScreenUnit(ScreenHeight) * DragFlyCoef;
    rig_.setCameraPosition(
        rig_.getCameraPosition() - flight.normalized() * std::min(flight.length(), MaxFly), true);
}

void IsoInput::turnWheel(float axis) {
    if (!ignoreZoom_ && lastGesture_ == Gesture::None) {
        // Counting from the target rather than the current level lets quick wheel turns add up.
        rig_.setZoomLevel(rig_.nextZoomLevel() + axis * WheelZoomSpeed, true);
    }
}

void IsoInput::pinch(Vec2 first, Vec2 second) {
    if (ignoreZoom_) {
        return;
    }
    const float before = std::exchange(lastZoomFingerDiff_, distance(first, second));
    // The first call of a pinch only records the distance between the fingers, since there is
    // nothing to compare it with yet.
    if (std::exchange(lastGesture_, Gesture::Zoom) != Gesture::Zoom) {
        return;
    }
    // The spread is a share of the screen's height: 108 pixels of 1080 make 0.1, which raises the
    // level by 0.2.
    const float spread = (lastZoomFingerDiff_ - before) * screenScale() / ScreenHeight;
    const float sizeBefore = rig_.getCameraZoom();
    rig_.setZoomLevel(rig_.zoomLevel() + spread * FingerZoomSpeed, false);
    if (spread > 0) {
        // What lies between the fingers stays there.
        const Vec2 fromCenter =
            (Screen::size() - first - second) / 2 * screenScale() / ScreenHeight;
        rig_.setCameraPosition(
            rig_.getCameraPosition() + fromCenter * 2 * (rig_.getCameraZoom() - sizeBefore), false);
    }
}

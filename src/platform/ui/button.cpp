/*
 * Draws a sprite widget according to whether it is disabled, pressed or hovered, and builds an
 * on/off switch on top of that. The state is not stored but derived from three flags whenever it
 * is asked for. `Toggle` sends each change of value through `setValue`, except for the initial one
 * read from the attributes.
 */
#include "platform/ui/button.h"

#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/scene/layouts.h"

REGISTER_ELEMENT(Button, "button");
REGISTER_ELEMENT(Toggle, "toggle");

namespace {

constexpr Color HOVER_SHADE{1.05f, 1.05f, 1.05f, 1};
constexpr Color PRESSED_SHADE{0.9f, 0.9f, 0.9f, 1};

} // namespace

Button::Button() {
    setTouchable(true);
}

Button::~Button() = default;

Button::State Button::state() const {
    // Disabled outranks pressed, and pressed outranks hover, as the flags can be set together.
    return !enabled_  ? State::Disabled
           : pressed_ ? State::Pressed
           : hovered_ ? State::Hover
                      : State::Normal;
}

void Button::setStateSprite(State state, Ref<Sprite> sprite) {
    // The normal sprite is kept by the base class; `spriteOf` has no slot for it, and its index
    // would wrap around.
    if (state == State::Normal) {
        setSprite(std::move(sprite));
    } else {
        spriteOf(state) = std::move(sprite);
    }
}

void Button::setAllSprites(Ref<Sprite> sprite) {
    // Copies first, since the next line moves the sprite away.
    stateSprites_.fill(sprite);
    setSprite(std::move(sprite));
}

void Button::configure(const Attributes& attributes) {
    SpriteWidget::configure(attributes);
    attributes.read("hoverImage", spriteOf(State::Hover));
    attributes.read("pressedImage", spriteOf(State::Pressed));
    attributes.read("disabledImage", spriteOf(State::Disabled));
    attributes.read("pressedScale", pressedScale_);
    attributes.read("enabled", enabled_);
}

void Button::draw(Canvas& canvas) {
    const State shown = state();
    if (shown == State::Normal || !sprite()) {
        SpriteWidget::draw(canvas);
        return;
    }
    if (const Ref<Sprite>& own = spriteOf(shown)) {
        drawSprite(canvas, *own, paint());
        return;
    }
    Paint shaded = paint();
    if (shown == State::Disabled) {
        shaded.saturation = 0;
    } else {
        shaded.tint = shaded.tint * (shown == State::Pressed ? PRESSED_SHADE : HOVER_SHADE);
    }
    drawSprite(canvas, *sprite(), shaded);
}

void Button::onPressChanged(bool isPressed) {
    pressed_ = isPressed;
    invalidateTransform();
    noteLayoutChange(LayoutReach::Place);
}

Affine Button::localTransform() const {
    if (!pressed_) {
        return SpriteWidget::localTransform();
    }
    // Scales about the centre: at 0.95, a centre x of 100 becomes 95, and the shift of 5 brings it
    // back.
    const Vec2 center = rect().center();
    return SpriteWidget::localTransform() *
           Affine::from(center - center * pressedScale_, 0, {pressedScale_, pressedScale_});
}

void Toggle::setValue(bool value) {
    if (value != value_) {
        value_ = value;
        // The children are switched before listeners hear of the change.
        showValue();
        changed.emit(value);
    }
}

void Toggle::configure(const Attributes& attributes) {
    Button::configure(attributes);
    // Written directly, so the initial value does not emit `changed`.
    attributes.read("value", value_);
    showValue();
}

void Toggle::onBuilt() {
    Button::onBuilt();
    showValue();
}

void Toggle::onClicked() {
    // Turned first, so that whatever the base class runs on a click finds the new value.
    setValue(!value_);
    Button::onClicked();
}

void Toggle::onDestroyed() {
    Button::onDestroyed();
    changed.clear();
}

void Toggle::showValue() {
    if (SceneObject* on = find("on")) {
        on->setActive(value_);
    }
    if (SceneObject* off = find("off")) {
        off->setActive(!value_);
    }
}

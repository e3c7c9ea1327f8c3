#pragma once

#include "platform/ui/sprite_widget.h"

#include <array>

/// A sprite that answers touches, and looks the part in each of four states.
class Button : public SpriteWidget {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Button();
    ~Button() override;

    /// Disabled, it is greyed and touches pass through it.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    State state() const;
    /// A state without a sprite of its own shows the normal one, shaded.
    void setStateSprite(State state, Ref<Sprite> sprite);
    /// Shows that sprite in every state.
    void setAllSprites(Ref<Sprite> sprite);

    bool acceptsInput() const override { return enabled_ && Widget::acceptsInput(); }
    void configure(const Attributes& attributes) override;
    void draw(Canvas& canvas) override;

protected:
    void onPressChanged(bool isPressed) override;
    void onHoverChanged(bool isHovered) override { hovered_ = isHovered; }
    Affine localTransform() const override;

private:
    Ref<Sprite>& spriteOf(State state) { return stateSprites_[static_cast<size_t>(state) - 1]; }

    /// For every state but the normal one.
    std::array<Ref<Sprite>, 3> stateSprites_;
    float pressedScale_ = 0.95f;
    bool enabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

/// A button that each click turns on or off. It shows its child named "on" or the one named "off".
class Toggle : public Button {
public:
    bool value() const { return value_; }
    void setValue(bool value);

    /// After every change, by the player or by code.
    Event<bool> changed;

    void configure(const Attributes& attributes) override;

private:
    void onBuilt() override;
    void onClicked() override;
    void onDestroyed() override;
    void showValue();

    bool value_ = false;
};

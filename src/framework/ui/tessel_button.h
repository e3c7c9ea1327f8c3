#pragma once

#include "core/callbacks/signal.h"
#include "platform/scene/component.h"

class Button;

/// A button of the game's own style, as the framework drives it.
class ITesselButton {
public:
    virtual ~ITesselButton() = default;

    virtual SignalVoid& signalOnClick() = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    /// May be null.
    virtual Button* baseButton() const = 0;
    virtual Widget& widget() const = 0;
    virtual SceneObject& gameObject() const = 0;
};

/// The component that the game's buttons derive from.
class TesselButton : public Component, public ITesselButton {
public:
    SceneObject& gameObject() const final { return sceneObject(); }
};

#pragma once

#include "platform/scene/component.h"
#include "platform/ui/label.h"

#include <string>
#include <string_view>

/// A label of the game's own style, as the framework drives it.
class ITesselLabel {
public:
    virtual ~ITesselLabel() = default;

    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
    virtual Label& baseLabel() const = 0;
};

/// The component that the game's labels derive from. It sits on or above a `<label>`.
class TesselLabel : public Component, public ITesselLabel {
public:
    Label& baseLabel() const final { return *label_; }

private:
    Child<Label> label_{this};
};

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/state_layout.h"

/// Switches its variants between "Narrow" and "Wide" as the window does: wide where the screen
/// shows more than the column, the scene's surroundings beside it. So what runs to a phone's
/// edges can end within the interface in a wide window, as its layout says.
class WideWindowVariant : public Component {
public:
    static bool isWide();

private:
    void onCreated() override;
    void onLateUpdate() override;
    void follow();

    Child<StateLayout> states_{this};
    std::optional<bool> isWide_;
};

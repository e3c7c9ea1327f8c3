#pragma once

#include "platform/base/object.h"
#include "platform/base/weak.h"

#include <vector>

class BoosterButton;
class SceneObject;
class Widget;

/// Switches the controls of a screen off for a lesson, and remembers which, to switch them on
/// again.
///
/// It uses their input switch, so it neither greys a button nor revives one that the game has
/// disabled. Hidden controls count too, or one that appears during the lesson would be live.
class BlockGUI {
public:
    /// Leaves alone what is off already. May be called again, for the same layer or another.
    void blockLayer(SceneObject& layer);
    /// Switches on every control of the layer.
    void ignoreLayer(SceneObject& layer);
    /// Switches on what it remembers. It goes on remembering, so a second call does the same.
    void unblockGUI();

private:
    std::vector<Weak<Widget>> colliders_;
    std::vector<Weak<BoosterButton>> boosterButtons_;
};

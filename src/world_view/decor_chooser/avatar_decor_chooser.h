#pragma once

#include "core/callbacks/callbacks.h"

class GameScene;
struct AvatarDecorRequest;

/// The avatar's decor chooser, which a task's script opens on the map. The avatar answers it,
/// wired by the roof, so that the map's scripts include nothing of the avatar's screens, which
/// stand on the map's decor chooser.
class IAvatarDecorChooser {
public:
    virtual ~IAvatarDecorChooser() = default;

    /// Calls back once the player has chosen or left.
    virtual void startChooseAvatarDecor(GameScene& scene, AvatarDecorRequest request,
                                        CallbackVoid callback) const = 0;
};

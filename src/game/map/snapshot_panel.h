#pragma once

#include "platform/ui/camera.h"
#include "platform/ui/widgets.h"

/// While pop-ups cover the map, shows one still picture of the world, and spares drawing it.
class SnapshotPanel : public Component {
public:
    /// The longest side of the picture, in pixels.
    static constexpr float MAX_SIZE = 1024;

    static Vec2 getTextureSize(Vec2 screenPixels);

private:
    static constexpr float PAUSE_BEFORE_SNAPSHOT_REMOVE = 0.3f;

    void onLateUpdate() override;
    void addSnapshot();
    void removeSnapshot();

    Child<Camera> worldCamera_{this};
    Child<SpriteWidget> texture_{this, "snapshot"};
    bool isSnapshotCreated_ = false;
    float secondsUncovered_ = 0;
};

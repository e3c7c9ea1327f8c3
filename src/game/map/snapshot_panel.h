#pragma once

#include "platform/ui/camera.h"
#include "platform/ui/widgets.h"

/// While pop-ups cover the map, shows the world still, as the frame in which they came drew it, and
/// spares drawing it anew: the frames after find it as the last one left it.
class SnapshotPanel : public Component {
private:
    static constexpr float PAUSE_BEFORE_SNAPSHOT_REMOVE = 0.3f;

    void onLateUpdate() override;
    void addSnapshot();
    void removeSnapshot();

    Child<Camera> worldCamera_{this};
    bool isSnapshotCreated_ = false;
    float secondsUncovered_ = 0;
};

#include "game/map/snapshot_panel.h"

#include "app/scenes/pop_up.h"
#include "platform/base/main_loop.h"
#include "platform/ui/ui_root.h"
#include "world_view/script/tasks_action_viewer.h"

REGISTER_COMPONENT(SnapshotPanel);

void SnapshotPanel::onLateUpdate() {
    const TasksActionViewer* player = TasksActionViewer::Instance();
    const bool isTaskRunning = player && player->isTaskRunning();
    const bool isCovered = PopUp::PopUpsWithSnapshotsNumber() > 0;
    secondsUncovered_ = isCovered ? 0 : secondsUncovered_ + MainLoop::deltaTime();

    // A script must be seen from its first step, and a camera on its way back must arrive.
    const bool isWorldStill = !isTaskRunning && worldCamera_->orthographicSize() == 1;
    if (!isSnapshotCreated_ && isCovered && isWorldStill) {
        addSnapshot();
    } else if (isSnapshotCreated_ &&
               (isTaskRunning || secondsUncovered_ >= PAUSE_BEFORE_SNAPSHOT_REMOVE)) {
        removeSnapshot();
    }
}

void SnapshotPanel::addSnapshot() {
    // It goes on living all the same.
    UiRoot::showStill(*worldCamera_);
    isSnapshotCreated_ = true;
}

void SnapshotPanel::removeSnapshot() {
    UiRoot::endStill();
    isSnapshotCreated_ = false;
}

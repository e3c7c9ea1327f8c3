#include "game/map/snapshot_panel.h"

#include "app/scenes/pop_up.h"
#include "platform/base/main_loop.h"
#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_root.h"
#include "world_view/script/tasks_action_viewer.h"

#include <cmath>

REGISTER_COMPONENT(SnapshotPanel);

Vec2 SnapshotPanel::getTextureSize(Vec2 screenPixels) {
    const float longer = std::max({screenPixels.x, screenPixels.y, MAX_SIZE});
    return {std::floor(screenPixels.x * MAX_SIZE / longer),
            std::floor(screenPixels.y * MAX_SIZE / longer)};
}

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
    texture_->setSprite(
        Sprite::fromPicture("snapshot", UiRoot::capture(*worldCamera_, UiRoot::screenRect(),
                                                        getTextureSize(Screen::size()))));
    texture_->setActive(true);
    // Unseen, it is not drawn, and still goes on living.
    worldCamera_->setAlpha(0);
    isSnapshotCreated_ = true;
}

void SnapshotPanel::removeSnapshot() {
    texture_->setActive(false);
    texture_->setSprite(nullptr);
    worldCamera_->setAlpha(1);
    isSnapshotCreated_ = false;
}

/*
 * Builds the view of a world, where only the player's own allows clicks and task pins.
 */
#include "world/lines/world_state_info.h"

#include "world/lines/world_task_controller.h"

WorldStateInfo WorldStateInfo::ofPlayer(WorldRenderingParams config,
                                        Ref<WorldTaskController> taskController) {
    WorldStateInfo info;
    info.config_ = std::move(config);
    info.taskController_ = std::move(taskController);
    info.isOwn_ = true;
    return info;
}

WorldStateInfo WorldStateInfo::ofFriend(Ref<WorldTaskController> taskController) {
    WorldStateInfo info;
    // The lookup must come before the move below, which leaves taskController empty.
    info.config_.episodeInfo = taskController->getEpisodeById("episode-avatar");
    info.taskController_ = std::move(taskController);
    return info;
}

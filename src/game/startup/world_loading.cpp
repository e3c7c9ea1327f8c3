/*
 * Wraps the loading of game content and of the world holder as tasks, and turns a fault in either
 * into a start-up that stops there. The content reports its fault by an exception, the holder by a
 * stored error that is checked afterwards.
 */
#include "game/startup/world_loading.h"

#include "core/loading/loading_task_v2.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/device/application.h"
#include "task_catalog/tasks_list.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"

namespace {

/// Never ends: the loading would go on after a task that merely failed.
Task<void> stopStartUp(const std::string& fault) {
    Log::error("[WorldLoading] The game cannot start. {}", fault);
    Application::quitWithFailure(fault);
    return waitUntil([] { return false; });
}

// Both calls stand inside the try, so a fault thrown by either one stops the start-up.
Task<void> loadGameContent() {
    try {
        WorldGameContent::load();
        TasksList::getPackage();
        return completedTask();
    } catch (const std::exception& fault) {
        return stopStartUp(fault.what());
    }
}

Task<void> checkWorldHolder() {
    const std::optional<std::string>& fault = WorldHolder::Instance().loadingError();
    return fault ? stopStartUp(*fault) : completedTask();
}

} // namespace

Ref<ILoadingTaskV2> WorldLoading::getGameContentTask() {
    return LoadingTaskV2::create("loadGameContent", loadGameContent);
}

Ref<ILoadingTaskV2> WorldLoading::getWorldHolderTask() {
    // The check reads the error that the holder's loading leaves behind, so it is listed second.
    // It takes 1 part of 100 of the weight.
    return LoadingTaskV2::createWeighted(
        "WorldLoading", {{WorldHolder::Instance().getLoadingTask(), 99},
                         {LoadingTaskV2::create("checkWorldHolder", checkWorldHolder), 1}});
}

// What a scene offers of the economy and the story.

#include "app/scenes/game_scene.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

// Null both for a scene without the accessor interface and for one whose accessor has no
// controller at the moment.
Ref<ITaskController> taskControllerOf(const GameScene& scene) {
    const auto* accessor = dynamic_cast<const ITaskControllerAccessor*>(&scene);
    return accessor ? accessor->taskController() : nullptr;
}

} // namespace

CurrentEvent GameScene::getEventInfo() const {
    // The interface decides, not the result: an accessor scene with a null controller reports no
    // event and does not fall back to the main tasks.
    const Ref<ITaskController> controller = dynamic_cast<const ITaskControllerAccessor*>(this)
                                                ? taskControllerOf(*this)
                                                : TaskManager::Instance().mainTasks().get();
    return controller ? controller->analyticsEventInfo() : std::nullopt;
}

Ref<WorldTaskController> GameSceneExtensions::tryGetWorldTaskController(const GameScene& scene) {
    return taskControllerOf(scene).as<WorldTaskController>();
}

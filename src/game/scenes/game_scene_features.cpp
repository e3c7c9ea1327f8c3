// What a scene offers of the economy and the story.

#include "app/scenes/game_scene.h"
#include "economy/payments/ui/game_store_route.h"
#include "economy/payments/ui/payment_route.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

Ref<ITaskController> taskControllerOf(const GameScene& scene) {
    const auto* accessor = dynamic_cast<const ITaskControllerAccessor*>(&scene);
    return accessor ? accessor->taskController() : nullptr;
}

/// Made on first use.
template <class T>
T& routeOf(GameScene& scene, Ref<T>& route) {
    if (!route) {
        route = makeRef<T>(scene);
    }
    return *route;
}

} // namespace

GameStoreRoute& GameScene::gameStoreRoute() {
    return routeOf(*this, gameStoreRoute_);
}

PaymentRoute& GameScene::paymentRoute() {
    return routeOf(*this, paymentRoute_);
}

ProcessPendingPaymentsRoute& GameScene::processPendingPaymentsRoute() {
    return routeOf(*this, processPendingPaymentsRoute_);
}

CurrentEvent GameScene::getEventInfo() const {
    const Ref<ITaskController> controller = dynamic_cast<const ITaskControllerAccessor*>(this)
                                                ? taskControllerOf(*this)
                                                : TaskManager::Instance().mainTasks().get();
    return controller ? controller->analyticsEventInfo() : std::nullopt;
}

Ref<WorldTaskController> GameSceneExtensions::tryGetWorldTaskController(const GameScene& scene) {
    return taskControllerOf(scene).as<WorldTaskController>();
}

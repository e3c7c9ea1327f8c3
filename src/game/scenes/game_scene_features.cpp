// What a scene offers of the economy and the story, and what the lessons hold back.

#include "app/scenes/game_scene.h"
#include "popups/store/ui/game_store_route.h"
#include "popups/store/ui/payment_route.h"
#include "tutorials/tutorial_manager.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

#include <memory>

namespace {

// Gives null for a scene that is no ITaskControllerAccessor.
Ref<ITaskController> taskControllerOf(const GameScene& scene) {
    const auto* accessor = dynamic_cast<const ITaskControllerAccessor*>(&scene);
    return accessor ? accessor->taskController() : nullptr;
}

/// Made on first use.
template <class T>
T& routeOf(GameScene& scene, Ref<T>& route) {
    // The route is kept in the scene's own field, so later calls return the same object with
    // whatever state it holds.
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
    // A scene with an accessor answers for itself, even if its controller is null; the main tasks
    // stand in only for scenes without one. With no controller at all there is no event info.
    const Ref<ITaskController> controller = dynamic_cast<const ITaskControllerAccessor*>(this)
                                                ? taskControllerOf(*this)
                                                : TaskManager::Instance().mainTasks().get();
    return controller ? controller->analyticsEventInfo() : std::nullopt;
}

/// A tutorial that began before the scene took no block, and so gives none back.
void GameScene::blockRoutesDuringTutorials() {
    // The lock is held through a shared pointer so that copies of this function work on one lock:
    // the block taken when a tutorial begins is the one released when it ends.
    const auto follow = [this, lock = std::make_shared<SubjectLocker::Lock>()](bool isActive) {
        if (isActive) {
            *lock = routeLocker().block(*this);
        } else {
            lock->unlock();
        }
    };
    TutorialManager::Instance().tutorialActive().subscribe(*this, follow, SKIP_INITIAL);
}

Ref<WorldTaskController> GameSceneExtensions::tryGetWorldTaskController(const GameScene& scene) {
    return taskControllerOf(scene).as<WorldTaskController>();
}

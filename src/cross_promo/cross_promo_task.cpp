/*
 * Offers a promoted game as a task, and opens the game or its install page when the task is
 * finished. The factory makes a controller only while some game is on offer; the controller then
 * publishes a list of one task or none at each rebuild.
 */
#include "cross_promo/cross_promo_task.h"

#include "analytics/analytics_types.h"

MissionType CrossPromoTask::analyticsType() const {
    return MissionType::CrossPromoTask;
}

void CrossPromotion::openOrInstall(const CrossPromoPackage& package) {
    const CrossPromoManager& manager = CrossPromoManager::Instance();
    if (package.isAppInstalled()) {
        manager.openPackage(package);
    } else {
        manager.installPackage(package);
    }
}

Task<bool> CrossPromoTaskController::finishTask(Ref<ITask> task) {
    const auto* promoted = dynamic_cast<const CrossPromoTask*>(task.get());
    // A task of another kind is refused before anything opens.
    if (task->getTaskType() != TaskType::CrossPromoTask || !promoted) {
        co_return false;
    }
    CrossPromotion::openOrInstall(promoted->crossPromoPackage);
    co_return true;
}

void CrossPromoTaskController::rebuildTask() {
    const CrossPromoManager& manager = CrossPromoManager::Instance();
    const std::optional<CrossPromoPackage> package =
        manager.canShowPromoTask() ? manager.getRandomPromoGame() : std::nullopt;
    // Setting an empty list also withdraws a task offered earlier, for instance once no game can
    // be drawn.
    activeMapTasks_.setValue(package ? TaskList{makeRef<CrossPromoTask>(*package)} : TaskList{});
}

Ref<IExtraTaskController> CrossPromoTaskControllerFactory::createExtraTaskController() const {
    if (!CrossPromoManager::Instance().isFeatureEnabled()) {
        return nullptr;
    }
    return makeRef<CrossPromoTaskController>();
}

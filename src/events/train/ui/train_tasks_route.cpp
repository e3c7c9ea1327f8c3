/*
 * Opens the deliveries' pop-up and turns its signals into navigation to the store or to the
 * player's level. The caller's callback runs at most once, when the pop-up closes or when it is
 * dropped before opening.
 */
#include "events/train/ui/train_tasks_route.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/task_controller_accessor.h"
#include "economy/experience/ui/experience_routes.h"
#include "events/train/ui/train_tasks_pop_up.h"
#include "popups/store/ui/game_store_route.h"
#include "task_catalog/task_controller.h"

void TrainTasksRoute::startRoute(CallbackVoid callback) {
    // No member or static keeps the route: beyond this statement it can live only through the
    // callbacks that it hands out.
    makeRef<TrainTasksRoute>(std::move(callback))->openPopUp();
}

void TrainTasksRoute::openPopUp() {
    TrainTasksPopUp::createPopUp({this, [this](TrainTasksPopUp& popUp) { connect(popUp); }},
                                 {this, [this] { onClose(); }});
}

void TrainTasksRoute::connect(TrainTasksPopUp& popUp) {
    popUp.signalOnClose.AddListener(&popUp, {this, [this] { onClose(); }});
    popUp.gameStoreButton().signalOnClick().AddListener(&popUp,
                                                        {this, [this] { onShopButtonClick(); }});
    popUp.signalOnExperienceLockClick.AddListener(&popUp,
                                                  {this, [this] { onExperienceLockClick(); }});
}

void TrainTasksRoute::onClose() {
    if (callback_) {
        // The member is emptied before the call, so a second close, even one from inside the
        // callback, finds nothing to run.
        std::exchange(callback_, {})();
    }
}

void TrainTasksRoute::onShopButtonClick() {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return;
    }
    makeRef<GameStoreRoute>(*scene)->startGameStoreRoute(
        {.referer = RefererCategory::TrainShipments,
         .notEnoughType = GameStoreRoute::NotEnoughCurrencyType::None,
         .scrollTo = StoreSection::FlashSale,
         .mergeSceneType = MergeSceneType::Default},
        getEventInfo(), [](bool) {});
}

// A scene without a task controller, or no scene at all, gives an empty event instead of stopping
// the way to the store.
CurrentEvent TrainTasksRoute::getEventInfo() {
    auto* scene = dynamic_cast<ITaskControllerAccessor*>(GameScene::activeScene());
    const Ref<ITaskController> controller = scene ? scene->taskController() : nullptr;
    return controller ? controller->analyticsEventInfo() : CurrentEvent{};
}

void TrainTasksRoute::onExperienceLockClick() {
    if (GameScene* scene = GameScene::activeScene()) {
        ExperiencePopUpRoute::startRoute(*scene);
    }
}

/*
 * Keeps track of the active scene, its stack of pop-ups and the count of blocks on its in-game
 * routes. Becoming active adds a block, and so does each registered pop-up, which gives it back
 * when it unregisters. A planned route waits in the locker until the blocks are gone. On
 * destruction the pop-ups go first, then the scene's own object.
 */
#include "app/scenes/game_scene.h"

#include "app/prizes/top_panel_prize_destinations.h"
#include "app/prizes/transaction_item.h"
#include "app/scenes/every_scene_loading.h"
#include "app/scenes/pop_up.h"
#include "app/scenes/scene_switch_task.h"
#include "app/scenes/toast_viewer.h"
#include "core/loading/loading_task_v2.h"
#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/scene/stage.h"

namespace {

// Weak, so that this record does not keep a closed scene alive; activeScene() is null once it is
// gone.
struct ActiveScene {
    Weak<GameScene> scene;
};

} // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

GameScene* GameScene::activeScene() {
    return processWide<ActiveScene>().scene.get();
}

Ref<ILoadingTaskV2> GameScene::createOpenTask(OpenRequest request, CallbackVoid finalCallback) {
    // The chores weigh 10 and the opening itself 90, out of 100.
    return LoadingTaskV2::createWeighted(
        "OpenSceneLoadingTask." + request.name,
        {{EverySceneLoading::getEverySceneLoadingTask(request.name), 10},
         {createBasicOpenTask(request, std::move(finalCallback)), 90}});
}

Ref<ILoadingTaskV2> GameScene::createBasicOpenTask(OpenRequest request,
                                                   CallbackVoid finalCallback) {
    return makeRef<SceneSwitchTask>(std::move(request))->getLoadingTask(std::move(finalCallback));
}

Ref<ILoadingTaskV2> GameScene::getBeforeStartLoadingTask() {
    return {};
}

void GameScene::becomeActive() {
    processWide<ActiveScene>().scene = this;
    takeNextDepth();
    blockInGameRoutes(); // Until it is fully visible.
    blockRoutesDuringTutorials();

    // The routes hold the scene in turn.
    context().registerSubscription({this, [this] { releaseRoutes(); }});
}

// Runs when the scene's context ends. Scene and routes hold each other by counted references, so
// neither would be freed if these were not emptied.
void GameScene::releaseRoutes() {
    gameStoreRoute_ = {};
    paymentRoute_ = {};
    processPendingPaymentsRoute_ = {};
}

void GameScene::destroyWithPopUps() {
    // An override that throws must not keep the pop-ups and the scene from being destroyed.
    Log::guard([this] { onBeforeDestroy(); });
    // Emptied first, so a pop-up that unregisters while it is destroyed finds no entry and
    // triggers neither isPopUpActive nor setCovered.
    popUps_.clear();
    // From the stage, since those that are sliding out have left the list already.
    for (const Ref<SceneObject>& root : Stage::roots()) {
        if (const auto* popUp = root->component<PopUp>(); popUp && popUp->parentScene() == this) {
            root->destroy();
        }
    }
    sceneObject().destroy();
}

void GameScene::blockInGameRoutes() {
    routeLocker_.blockSubject();
}

void GameScene::unblockInGameRoutes() {
    routeLocker_.unblockSubject();
}

void GameScene::planInGameRoute(CallbackVoid callback) {
    routeLocker_.planAction(std::move(callback));
}

void GameScene::registerPopUp(PopUp& popUp) {
    blockInGameRoutes();
    // Only the former top needs covering, as those below it were covered when it arrived.
    if (!popUps_.empty()) {
        popUps_.back()->setCovered(true);
    }
    popUps_.emplace_back(&popUp);
    if (popUps_.size() == 1) {
        isPopUpActive(true);
    }
}

void GameScene::unregisterPopUp(PopUp& popUp) {
    // Must be read before the erase, after which the back is another pop-up. With A, B and C open,
    // removing B changes no cover, since C is still on top; removing C next uncovers A.
    const bool wasOnTop = !popUps_.empty() && popUps_.back() == &popUp;
    // A repeated call ends here, so one pop-up cannot lift two blocks. Register a pop-up only
    // once, since the erase takes out all its entries but lifts a single block.
    if (std::erase(popUps_, &popUp) == 0) {
        return;
    }
    unblockInGameRoutes();
    if (popUps_.empty()) {
        isPopUpActive(false);
    } else if (wasOnTop) {
        popUps_.back()->setCovered(false);
    }
}

void GameScene::showToast(const std::string& text) {
    ToastViewer* toastViewer = sceneObject().findInChildren<ToastViewer>();
    if (!toastViewer) {
        Log::error("The scene should have ToastViewer to be able to display toasts");
        return;
    }
    toastViewer->showToast(text);
}

SubjectLocker::Lock GameSceneExtensions::blockAutoUpdate(GameScene& scene,
                                                         const SubjectContextRef& context) {
    // Not every scene takes prizes, and one that does may lack a top panel; either case yields a
    // default lock.
    auto* prizeScene = dynamic_cast<IScenePrizeDestinations*>(&scene);
    auto* topPanel = prizeScene ? prizeScene->topPanelPrizeDestinations() : nullptr;
    return topPanel ? topPanel->blockAutoUpdate(context) : SubjectLocker::Lock();
}

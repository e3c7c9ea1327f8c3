#include "app/scenes/scene_switch_task.h"

#include "core/loading/loading_task_v2.h"
#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/render/atlas.h"
#include "platform/scene/stage.h"

#include <algorithm>

namespace {

constexpr float FADE_SECONDS = 0.3f;
constexpr int FADE_DEPTH_GAP = 10;
constexpr int REPLACED_SCENE_LIFT = 1000;
/// Where the pictures come slowly, the scene shows without some rather than not at all.
constexpr float LONGEST_WAIT_FOR_PICTURES_SECONDS = 3;

struct SceneLoading {
    bool isPending = false;
};

/// Where one of its sprites changes size, a scene claims the new picture only once another's has
/// arrived (`Sprite::pictureFor`), which may leave a frame with nothing to wait for.
constexpr int FRAMES_WHOLE_BEFORE_SHOWN = 2;
/// A game at rest passes its rest in an update of its own before the frame's, and a run that
/// draws nothing, such as the driver's, claims no pictures at all.
constexpr int UNDRAWN_UPDATES_BEFORE_SHOWN = 2;

/// A scene built under the loading screen lets its pictures be late, since nobody sees them yet,
/// and so no frame waits for them: they must have arrived before the loading screen lifts. What the
/// last step of building added claims its pictures only as it is first drawn, so the scene is whole
/// once frames have been drawn that claimed nothing more, and all that was claimed has arrived.
Task<void> awaitLatePictures() {
    const Atlas& atlas = Atlas::instance();
    int undrawnUpdates = 0;
    for (float waited = 0; waited < LONGEST_WAIT_FOR_PICTURES_SECONDS;
         waited += MainLoop::deltaTime()) {
        const int frame = atlas.frame();
        co_await nextFrame();
        undrawnUpdates = atlas.frame() == frame ? undrawnUpdates + 1 : 0;
        const bool isWhole = !atlas.isCatchingUp() && atlas.frame() - atlas.lastLateClaimFrame() >=
                                                          FRAMES_WHOLE_BEFORE_SHOWN;
        if (isWhole || undrawnUpdates == UNDRAWN_UPDATES_BEFORE_SHOWN) {
            co_return;
        }
    }
}

} // namespace

Ref<ILoadingTaskV2> SceneSwitchTask::getLoadingTask(CallbackVoid finalCallback) {
    using namespace LoadingTaskV2;
    const Callback<Ref<ILoadingTaskV2>()> finishLoading{this,
                                                        [this] { return getFinishLoadingTask(); }};
    return createWeighted(
        "LoadScene." + request_.name,
        {{create("GameScene.preloadScene", this, [this] { return loadScene(); }), 30},
         {createDelayed(finishLoading), 69},
         {create("LoadScene.callFinalCallback", std::move(finalCallback)), 1}});
}

void SceneSwitchTask::closeActiveSceneNow() {
    if (GameScene* scene = GameScene::activeScene()) {
        scene->destroyWithPopUps();
        Stage::endFrame();
    }
}

Task<void> SceneSwitchTask::loadScene() {
    Log::info("[GameScene] starting loading {}", request_.name);
    if (GameScene* active = GameScene::activeScene()) {
        active->blockInGameRoutes();
    }
    if (std::exchange(processWide<SceneLoading>().isPending, true)) {
        Log::error("Can't load scene {}. Other scene is loading", request_.name);
        co_await nextFrame();
        co_return;
    }
    co_await nextFrame();
    processWide<SceneLoading>().isPending = false;

    const Ref<SceneObject> root = Layouts::loadScene(request_.name);
    GameScene* scene = root->component<GameScene>();
    if (!scene || !request_.cast(*scene)) {
        Log::error("Scene of wrong type created: {}", request_.name);
        root->destroy();
        co_return;
    }
    bind(*scene);
}

void SceneSwitchTask::bind(GameScene& scene) {
    previousScene_ = GameScene::activeScene();
    newScene_ = &scene;
    if (previousScene_ && !previousScene_->stayOnTopWhenDisappear()) {
        scene.rootPanel().setAlpha(0);
    }
    scene.becomeActive();
    request_.initScene(scene);
    scene.onAwake();
}

Ref<ILoadingTaskV2> SceneSwitchTask::getFinishLoadingTask() {
    using namespace LoadingTaskV2;
    if (!newScene_) {
        Log::error("Can't finish getFinishLoadingTask scene not loaded");
        return empty();
    }
    const auto list = makeRef<LoadingTaskListV2>("GameScene.FinishLoadingTask");
    if (const Ref<ILoadingTaskV2> beforeStart = newScene_->getBeforeStartLoadingTask()) {
        list->addTask(beforeStart, 90);
    }
    list->addTask(waitFor(forkedTasksFinished), 1);
    list->addTask(create("GameScene.showLoadedScene", this, [this] { return showLoadedScene(); }),
                  10);
    return list;
}

Task<void> SceneSwitchTask::showLoadedScene() {
    if (previousScene_.isAlive() && previousScene_->stayOnTopWhenDisappear()) {
        co_await awaitLatePictures();
    }
    // Whatever a scene's hooks throw, the old scene must go and the routes must be let through.
    Log::guard([this] {
        newScene_->onStartBeforeVisible();
        newScene_->onSetSceneDepth(newScene_->myDepth());
    });
    if (previousScene_.isAlive()) {
        Log::guard([this] {
            previousScene_->onSetSceneDepth(newScene_->myDepth() + REPLACED_SCENE_LIFT);
        });
        co_await fade();
        std::exchange(previousScene_, {})->destroyWithPopUps();
        co_await nextFrame();
    }
    Log::guard([this] { newScene_->onStartFullyVisible(); });
    newScene_->unblockInGameRoutes();
}

Task<void> SceneSwitchTask::fade() {
    Panel& oldPanel = previousScene_->rootPanel();
    Panel& newPanel = newScene_->rootPanel();
    const bool isInverse = previousScene_->stayOnTopWhenDisappear();
    if (isInverse) {
        oldPanel.setDepth(newPanel.depth() + FADE_DEPTH_GAP);
        previousScene_->onInverseFadeInDepthSet(oldPanel.depth());
    } else {
        // Never raised: under the loading screen it would come to hide its own layers.
        oldPanel.setDepth(std::min(oldPanel.depth(), newPanel.depth() - FADE_DEPTH_GAP));
    }

    Panel& fading = isInverse ? oldPanel : newPanel;
    for (float time = 0; time < FADE_SECONDS; time += MainLoop::deltaTime()) {
        const float share = time / FADE_SECONDS;
        fading.setAlpha(isInverse ? 1 - share : share);
        co_await nextFrame();
    }
    fading.setAlpha(isInverse ? 0 : 1);
}

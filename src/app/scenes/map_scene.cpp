#include "app/scenes/map_scene.h"

#include "app/scenes/loading_scene.h"
#include "core/loading/loading_task_v2.h"

namespace {

/// The roof gives it once, so it outlives the resets of the tests' processes.
Callback<Ref<ILoadingTaskV2>(MapScene::Params)>& roofLoadingTask() {
    static Callback<Ref<ILoadingTaskV2>(MapScene::Params)> load;
    return load;
}

} // namespace

void MapScene::setLoadingTask(Callback<Ref<ILoadingTaskV2>(Params)> load) {
    roofLoadingTask() = std::move(load);
}

void MapScene::openScene(Params params, const Ref<ILoadingTaskV2>& additionalTask) {
    // A second tap may come before the loading screen covers the buttons: the scene on its way
    // stands.
    if (LoadingScene::IsInteractiveLoadingActive()) {
        return;
    }
    const auto tasks = makeRef<LoadingTaskListV2>("ChooseLevelScene.Open");
    if (additionalTask) {
        tasks->addTask(additionalTask, 25);
    }
    tasks->addTask(getLoadingTask(std::move(params)), 75);
    LoadingScene::executeLoadingTaskInteractive("ChooseLevelScene::openScene",
                                                LoadingScene::Style::WithoutProgressAndLogo, tasks);
}

Ref<ILoadingTaskV2> MapScene::getLoadingTask(Params params) {
    return roofLoadingTask()(std::move(params));
}

MapScene* MapScene::active() {
    return dynamic_cast<MapScene*>(activeScene());
}

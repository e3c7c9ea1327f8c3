#pragma once

#include "app/scenes/game_scene.h"

/// One change of scene: loads the new one, lets it prepare, and fades it in over the old.
class SceneSwitchTask : public Object {
public:
    explicit SceneSwitchTask(GameScene::OpenRequest request) : request_(std::move(request)) {}

    Ref<ILoadingTaskV2> getLoadingTask(CallbackVoid finalCallback);
    /// Without a fade or a successor, and before this returns.
    static void closeActiveSceneNow();

private:
    Task<void> loadScene();
    void bind(GameScene& scene);
    Ref<ILoadingTaskV2> getFinishLoadingTask();
    Task<void> showLoadedScene();
    Task<void> fade();

    GameScene::OpenRequest request_;
    Ref<GameScene> previousScene_;
    Ref<GameScene> newScene_;
};

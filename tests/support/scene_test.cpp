/*
 * Opens a small scene of one counter and keeps the fixture's pointer to it current. The
 * constructor defines the layout before it opens the scene, because the loading task names that
 * layout, and then lets a quarter of a second run.
 */
#include "support/scene_test.h"

#include "core/loading/loading_task.h"
#include "framework/time/backend_time_manager.h"

#include <fmt/format.h>

REGISTER_COMPONENT(TestCounter);
REGISTER_COMPONENT(TestScene);

void SceneTest::defineSceneLayout(const std::string& name, const std::string& sceneClass) {
    Layouts::define(name, fmt::format(R"(
        <gameScene with="{}">
          <widget name="bar" size="600 100" top="40">
            <counter name="counter" with="TestCounter" right="20"/>
          </widget>
          <prizeLayers/>
        </gameScene>)",
                                      sceneClass));
}

SceneTest::SceneTest() {
    defineSceneLayout("test_scene", "TestScene");
    BackendTimeManager::startWithoutBackend();
    openScene();
    runFor(0.25);
}

Ref<ILoadingTaskV2> SceneTest::openSceneTask() {
    return GameScene::getBasicOpenSceneLoadingTask<TestScene>("test_scene", {});
}

void SceneTest::openScene() {
    await(LoadingTasksExtensions::executeTask(openSceneTask()));
    // The cast gives null when the active scene is of another class than TestScene.
    scene = dynamic_cast<TestScene*>(GameScene::activeScene());
}

PopUp& SceneTest::settledPopUp() {
    // The wait comes before the look-up, so a pop-up that opens meanwhile is the one returned.
    runFor(1.1);
    const auto& popUps = GameScene::activeScene()->popUps();
    return *popUps.at(popUps.size() - 1);
}

void SceneTest::tapInPopUp(std::string_view name) {
    tap(settledPopUp().sceneObject().get<Widget>(name));
}

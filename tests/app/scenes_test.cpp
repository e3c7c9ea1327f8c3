#include "app/routes/mini_route_runner.h"
#include "app/scenes/loading_scene.h"
#include "core/loading/loading_task.h"
#include "framework/time/backend_time_manager.h"
#include "platform/scene/stage.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Style = LoadingScene::Style;

class ScenesTest : public SceneTest {
protected:
    /// A route that notes its name and leaves its callback in `finishStep`.
    Route step(std::string name) {
        return [this, name](GameScene&, CallbackVoid done) {
            ran.push_back(name);
            finishStep = done;
        };
    }

    CallbackVoid note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }

    std::vector<std::string> ran;
    CallbackVoid finishStep;
};

TEST_F(ScenesTest, NewSceneFadesInAndTakesTheOldOnesPopUpsWithIt) {
    EXPECT_EQ(scene->myDepth(), 15);
    const Ref<PopUp> popUp = await(PopUp::open<PopUp>(*scene, "InWorkPopUp"));
    popUp->signalOnHide.AddListener(nullptr, note("hidden"));

    const Task<void> opening = LoadingTasksExtensions::executeTask(openSceneTask());
    runFor(0.17);
    EXPECT_NEAR(GameScene::activeScene()->rootPanel().alpha(), 0.5, 0.1);
    EXPECT_EQ(GameScene::activeScene()->myDepth(), 25);
    EXPECT_TRUE(popUp.isAlive());

    await(opening);
    EXPECT_THAT(scene->hooks,
                ElementsAre("awake", "before visible", "visible", "covered", "destroy"));
    EXPECT_FALSE(scene.isAlive() || popUp.isAlive());
    EXPECT_TRUE(ran.empty());
}

TEST_F(ScenesTest, SecondSceneIsRefusedWhileOneIsLoading) {
    const Task<void> first = LoadingTasksExtensions::executeTask(openSceneTask());
    await(LoadingTasksExtensions::executeTask(
        GameScene::getBasicOpenSceneLoadingTask<TestScene>("test_scene", {}, note("final"))));
    await(first);

    EXPECT_THAT(takeErrors(), ElementsAre("Can't load scene test_scene. Other scene is loading",
                                          "Can't finish getFinishLoadingTask scene not loaded"));
    EXPECT_THAT(ran, ElementsAre("final"));
    EXPECT_EQ(GameScene::activeScene()->myDepth(), 20);
}

TEST_F(ScenesTest, LoadingsRunOneAtATimeAndPlannedOnesInOrder) {
    LoadingScene::executeLoadingTaskInteractive("a", Style::Loading, openSceneTask(), note("a"));
    LoadingScene::executeLoadingTaskInteractive("b", Style::Loading, openSceneTask(), note("b"));
    LoadingScene::planLoadingTaskForNowOrLater("c", Style::LoadingLevel, openSceneTask(),
                                               note("c"));
    LoadingScene::planLoadingTaskForNowOrLater("d", Style::WithoutProgressAndLogo, openSceneTask(),
                                               note("d"));
    runFor(3);

    EXPECT_THAT(takeErrors(), ElementsAre("b: LoadingScene multiple interactive tasks"));
    EXPECT_THAT(ran, ElementsAre("a", "c", "d"));
    EXPECT_FALSE(LoadingScene::IsInteractiveLoadingActive() || Stage::findRoot("Loading"));
}

TEST_F(ScenesTest, LoadingScreenShowsWeightedProgressAndGivesWayToItsPopUps) {
    const Completion<> gate;
    LoadingScene::executeLoadingTaskInteractive(
        "test", Style::Loading,
        LoadingTaskV2::createWeighted(
            "test", {{LoadingTaskV2::create("quick", [] {}), 57},
                     {LoadingTaskV2::create("slow", [gate] { return gate.task(); }), 43}}));
    runFor(0.5);
    GameScene& loading = *GameScene::activeScene();
    EXPECT_EQ(loading.sceneObject().get<Label>("percentsLabel").text(), "57%");
    EXPECT_TRUE(loading.sceneObject().get("gameLogo").isActive());

    const Ref<PopUp> popUp = await(PopUp::open<PopUp>(loading, "InWorkPopUp"));
    EXPECT_LT(loading.rootPanel().depth(), popUp->myDepth());
    popUp->hide();
    runFor(0.3);
    EXPECT_EQ(loading.rootPanel().depth(), loading.myDepth() + 5000);
}

TEST_F(ScenesTest, SpinnerIsCountedAndSurvivesAShowWhileItShrinks) {
    LoadingOverlay& spinner = scene->loading();
    spinner.hide();
    spinner.show();
    spinner.show();
    spinner.hide();
    runFor(1);
    EXPECT_TRUE(scene->routeLocker().isBlocked());

    spinner.hide();
    runFor(0.1);
    spinner.show();
    runFor(1);
    EXPECT_TRUE(spinner.sceneObject().isActive());

    spinner.hide();
    runFor(0.4);
    EXPECT_FALSE(spinner.sceneObject().isActive() || scene->routeLocker().isBlocked());
}

TEST_F(ScenesTest, ShowsOneToastAtATime) {
    scene->showToast("first");
    scene->showToast("second");
    EXPECT_EQ(scene->sceneObject().get("toastStartPoint").children().size(), 1u);
    runFor(1.1);
    scene->showToast("third");
    EXPECT_EQ(scene->sceneObject().get<Label>("toastLabel").text(), "third");
}

TEST_F(ScenesTest, RouteListAdvancesOncePerStepAndHoldsPlannedRoutes) {
    MiniRouteRunner::startRoutes(*scene, {step("a"), step("b")}, note("end"));
    scene->planInGameRoute(note("planned"));
    const CallbackVoid finishFirst = finishStep;
    finishFirst();
    finishFirst();
    runFor(1);
    EXPECT_THAT(ran, ElementsAre("a", "b"));

    finishStep();
    runFor(0.15);
    EXPECT_THAT(ran, ElementsAre("a", "b", "end"));
    runFor(0.3);
    EXPECT_EQ(ran.back(), "planned");
}

TEST_F(ScenesTest, RouteListEndsEarlyOnInvalidTimeAndSilentlyWithItsScene) {
    MiniRouteRunner::startRoutes(*scene, {step("a"), step("b")}, note("end"));
    openScene();
    finishStep();
    EXPECT_THAT(ran, ElementsAre("a"));

    MiniRouteRunner::startRoutes(*scene, {step("c"), step("d")}, note("end"));
    BackendTimeManager::start();
    finishStep();
    EXPECT_THAT(ran, ElementsAre("a", "c", "end"));
}

TEST_F(ScenesTest, StartRoutesEndWithAStepThatTakesThePlaceOfTheRest) {
    const auto miniStep = [this](std::string name, bool skipsTheRest) -> MiniRoute {
        return [this, name, skipsTheRest](GameScene&, MiniRouteParams& args, CallbackVoid done) {
            ran.push_back(name);
            args.skipsTheRest = skipsTheRest;
            done();
        };
    };
    MiniRouteRunner::startMiniRoute(
        *scene, makeRef<MiniRouteParams>(),
        {miniStep("a", false), miniStep("b", true), miniStep("c", false)}, note("end"));
    scene->planInGameRoute(note("planned"));
    runFor(1);
    EXPECT_THAT(ran, ElementsAre("a", "b", "end", "planned"));
}

} // namespace

/*
 * Takes scenes through opening, loading and closing, and checks the order of events and what is on
 * screen on the way. The fixture notes named callbacks in `ran`, so a test can compare what ran
 * and in what order. Tests move time on with runFor(), runFrames() or await() and then look at the
 * state reached. Those about pictures also draw into a Canvas frame by frame, since drawing is
 * what claims a picture's place in the atlas.
 */
#include "app/routes/mini_route_runner.h"
#include "app/scenes/loading_scene.h"
#include "core/loading/loading_task.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/main_loop.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/stage.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using Style = LoadingScene::Style;

/// A scene whose last step of building adds a picture, as the map's room does.
class RoomScene : public TestScene {
public:
    /// Whether a frame has claimed the room's picture, and it has arrived. It claims nothing.
    bool isRoomShown() const {
        // The place is looked up only for a held picture, so a room that no frame has drawn yet
        // counts as not shown.
        const Picture& picture = room->picture();
        return picture.isHeld() && Atlas::instance().hasArrived(picture.place());
    }

private:
    Ref<ILoadingTaskV2> getBeforeStartLoadingTask() override {
        // build() is a coroutine, so this loading step lasts until the room has been added, two
        // frames later.
        return LoadingTaskV2::create("RoomScene.build", this, [this] { return build(); });
    }

    /// Meanwhile the pictures of the rest of the scene have arrived.
    Task<void> build() {
        co_await nextFrame();
        co_await nextFrame();
        const auto widget = sceneObject().addChild<SpriteWidget>("room");
        widget->setSprite(room);
        widget->setSize({600, 600});
    }

    Ref<Sprite> room =
        makeRef<Sprite>("room", Vec2{600, 600}, Picture(64, 64, [] { return Image(64, 64); }));
};
// Registered by name, so that the layout defined as "room_scene" can ask for this component.
REGISTER_COMPONENT(RoomScene);

class ScenesTest : public SceneTest {
protected:
    /// A route that notes its name and leaves its callback in `finishStep`.
    Route step(std::string name) {
        return [this, name](GameScene&, CallbackVoid done) {
            ran.push_back(name);
            // The next step overwrites this callback, so a test that needs an earlier one copies
            // it first.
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
    // The fade is about halfway after 0.17 s. Both scenes are alive then, and the new one has the
    // greater depth, 25 against 15.
    EXPECT_NEAR(GameScene::activeScene()->rootPanel().alpha(), 0.5, 0.1);
    EXPECT_EQ(GameScene::activeScene()->myDepth(), 25);
    EXPECT_TRUE(popUp.isAlive());

    await(opening);
    EXPECT_THAT(scene->hooks,
                ElementsAre("awake", "before visible", "visible", "covered", "destroy"));
    EXPECT_FALSE(scene.isAlive() || popUp.isAlive());
    // The pop-up was destroyed together with its scene, not hidden, so its hide signal never came.
    EXPECT_TRUE(ran.empty());
}

TEST_F(ScenesTest, LoadingScreenLiftsOnlyOnceWhatTheLastStepBuiltHasArrived) {
    defineSceneLayout("room_scene", "RoomScene");
    LoadingScene::executeLoadingTaskInteractive(
        "test", Style::WithoutProgressAndLogo,
        GameScene::getBasicOpenSceneLoadingTask<RoomScene>("room_scene", {}));
    // Drawn as the window is, leaving out the pictures still on their way. The workers decode
    // between frames, so the pictures claimed before the room have arrived as it is added.
    Canvas window(Canvas::LatePictures::LeftOut);
    // Holds what the drawing of the previous frame found. The loop checks it before drawing again,
    // so the room must have been on screen, under the cover, at least one frame before the cover
    // lifts.
    bool isRoomShown = false;
    bool isLifting = false;
    for (int frame = 0; frame < 600 && !isLifting; ++frame) {
        runFrames();
        const auto* room = dynamic_cast<RoomScene*>(GameScene::activeScene());
        // The "before visible" hook marks the moment at which the cover begins to lift. The limit
        // of 600 frames keeps the loop from running on if that never happens.
        isLifting = room && std::ranges::find(room->hooks, "before visible") != room->hooks.end();
        EXPECT_TRUE(isRoomShown || !isLifting) << "the cover lifted on a room still on its way";
        window.begin({270, 480});
        UiRoot::draw(window);
        Renderer::drawToImage(window);
        isRoomShown = room && room->isRoomShown();
    }
    EXPECT_TRUE(isLifting) << "the cover never lifted";
    runFor(1);
    EXPECT_FALSE(LoadingScene::IsInteractiveLoadingActive());
}

// The board's items fill more pages than a scene's pictures take. The loading screen starts the
// atlas over as it comes, so that only what shows through its fade is claimed again beside its own
// picture, where the pages stayed until it covered the scene whole; and what shows through is
// claimed again at once, where a window would have left it out until it came back.
TEST_F(ScenesTest, LoadingScreenComesOverPagesBeyondAScenesShareWithoutThemOrWhatShowsThrough) {
    const auto icon = std::make_shared<const Picture::Source>([] { return Image(300, 300); });
    // Forty pictures of 300 by 300 come to 3.6 million pixels. The assertion below makes sure that
    // they really went beyond three pages, or the rest of the test would show nothing.
    for (int i = 0; i < 40; ++i) {
        Atlas::instance().claim(300, 300, icon);
    }
    ASSERT_GT(Atlas::instance().pagesBegun(), 3);
    const auto shown =
        makeRef<Sprite>("shown", Vec2{100, 100}, Picture(100, 100, [] { return Image(100, 100); }));
    const auto widget = scene->sceneObject().addChild<SpriteWidget>("shown");
    widget->setSprite(shown);
    widget->setSize({100, 100});
    Canvas window(Canvas::LatePictures::LeftOut);
    const auto drawWindow = [&] {
        window.begin({270, 480});
        UiRoot::draw(window);
        Renderer::drawToImage(window);
    };
    // Drawn once before the loading screen comes, so that the picture is already claimed when the
    // atlas starts over.
    drawWindow();

    LoadingScene::executeLoadingTaskInteractive("test", Style::Loading, openSceneTask());
    // The loading screen takes some frames to appear. Each is drawn, as in a running game, so that
    // the picture stays in use until then.
    for (int frame = 0; frame < 60 && !Stage::findRoot("Loading"); ++frame) {
        runFrames();
        drawWindow();
    }
    ASSERT_TRUE(Stage::findRoot("Loading"));
    // Follows the first 0.2 s of the fade frame by frame, while the old scene still shows through.
    // In each frame the picture must have arrived and at most one page may have been begun, which
    // more than three pages kept from before would exceed.
    for (float faded = 0; faded < 0.2f; faded += MainLoop::deltaTime()) {
        EXPECT_TRUE(Atlas::instance().hasArrived(shown->picture().place()))
            << "left out after " << faded << " s";
        EXPECT_LE(Atlas::instance().pagesBegun(), 1);
        runFrames();
        drawWindow();
    }
    runFor(2);
    EXPECT_FALSE(LoadingScene::IsInteractiveLoadingActive());
}

// The logo has a texture of its own, and nothing after the loading screen shows it: kept until it
// had gone unseen long enough, it lay beside the next scene's pictures and its first pop-up's.
TEST_F(ScenesTest, LoadingScreenGivesBackItsLogoAsItGoes) {
    const Ref<Sprite> logo = Sprite::get("ui/logo");
    Canvas window(Canvas::LatePictures::LeftOut);
    // A window 270 wide against a width of 1080 gives a factor of 0.25, so the logo is asked for
    // at a quarter of its size. The same size is used for both questions below, since pictureFor()
    // chooses by the pixels wanted.
    const Vec2 windowSize{270, 480};
    // As large as the loading screen draws it in that window.
    const Vec2 logoPixels = logo->size() * (windowSize.x / 1080);
    bool wasShown = false;
    LoadingScene::executeLoadingTaskInteractive("test", Style::Loading, openSceneTask());
    for (int frame = 0; frame < 600 && LoadingScene::IsInteractiveLoadingActive(); ++frame) {
        runFrames();
        window.begin(windowSize);
        UiRoot::draw(window);
        Renderer::drawToImage(window);
        // Stays true once set, as the logo may be gone again by the last frame of the loop.
        wasShown = wasShown || logo->pictureFor(logoPixels).isHeld();
    }
    // Without this the last check would also pass if the logo had never been drawn.
    ASSERT_TRUE(wasShown);
    ASSERT_FALSE(Stage::findRoot("Loading"));
    runFrames();
    Atlas::instance().beginFrame(windowSize);
    EXPECT_FALSE(logo->pictureFor(logoPixels).isHeld());
}

TEST_F(ScenesTest, SecondSceneIsRefusedWhileOneIsLoading) {
    const Task<void> first = LoadingTasksExtensions::executeTask(openSceneTask());
    // Started while the first opening is under way. The second task still runs to its end and
    // calls its final callback, but loads nothing: it leaves two errors, one for the refusal and
    // one for the missing scene at the finish.
    await(LoadingTasksExtensions::executeTask(
        GameScene::getBasicOpenSceneLoadingTask<TestScene>("test_scene", {}, note("final"))));
    await(first);

    EXPECT_THAT(takeErrors(), ElementsAre("Can't load scene test_scene. Other scene is loading",
                                          "Can't finish getFinishLoadingTask scene not loaded"));
    EXPECT_THAT(ran, ElementsAre("final"));
    EXPECT_EQ(GameScene::activeScene()->myDepth(), 20);
}

TEST_F(ScenesTest, LoadingsRunOneAtATimeAndPlannedOnesInOrder) {
    // An interactive loading is refused while another runs, so "b" leaves an error and its
    // callback never comes. Planned loadings wait instead, and "c" and "d" follow in the order in
    // which they were planned.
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
    // Never completed in this test, so the slow part stays at nothing and the progress rests at
    // the quick part's weight: 57 of 57 + 43, shown as 57%.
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
    // The loading panel goes below a pop-up of its own scene while that is open, or it would cover
    // it. Once the pop-up has hidden, the panel returns to 5000 above the scene's depth.
    EXPECT_LT(loading.rootPanel().depth(), popUp->myDepth());
    popUp->hide();
    runFor(0.3);
    EXPECT_EQ(loading.rootPanel().depth(), loading.myDepth() + 5000);
}

TEST_F(ScenesTest, SpinnerIsCountedAndSurvivesAShowWhileItShrinks) {
    LoadingOverlay& spinner = scene->loading();
    // A hide without a show must not count below zero. From 0 the two shows and one hide leave 1,
    // and the routes stay blocked; from -1 they would leave 0 and unblock them.
    spinner.hide();
    spinner.show();
    spinner.show();
    spinner.hide();
    runFor(1);
    EXPECT_TRUE(scene->routeLocker().isBlocked());

    spinner.hide();
    runFor(0.1);
    // Comes 0.1 s into the shrinking. The end of that shrinking must not switch off the spinner
    // that has just been asked for again.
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
    // Two toasts asked for in the same moment leave one on screen. After 1.1 s the place is free
    // for another.
    EXPECT_EQ(scene->sceneObject().get("toastStartPoint").children().size(), 1u);
    runFor(1.1);
    scene->showToast("third");
    EXPECT_EQ(scene->sceneObject().get<Label>("toastLabel").text(), "third");
}

TEST_F(ScenesTest, RouteListAdvancesOncePerStepAndHoldsPlannedRoutes) {
    MiniRouteRunner::startRoutes(*scene, {step("a"), step("b")}, note("end"));
    scene->planInGameRoute(note("planned"));
    // Copied because step "b" puts its own callback into finishStep. Calling the copy twice must
    // advance the list once: a second advance would pass over "b" and reach the end.
    const CallbackVoid finishFirst = finishStep;
    finishFirst();
    finishFirst();
    runFor(1);
    EXPECT_THAT(ran, ElementsAre("a", "b"));

    finishStep();
    // The end callback comes first, and the planned route follows a little later, after the list
    // has let go of the scene.
    runFor(0.15);
    EXPECT_THAT(ran, ElementsAre("a", "b", "end"));
    runFor(0.3);
    EXPECT_EQ(ran.back(), "planned");
}

TEST_F(ScenesTest, RouteListEndsEarlyOnInvalidTimeAndSilentlyWithItsScene) {
    MiniRouteRunner::startRoutes(*scene, {step("a"), step("b")}, note("end"));
    // The list belonged to the old scene, so finishing its step now runs neither "b" nor the end
    // callback.
    openScene();
    finishStep();
    EXPECT_THAT(ran, ElementsAre("a"));

    MiniRouteRunner::startRoutes(*scene, {step("c"), step("d")}, note("end"));
    // Starting the time manager anew in the middle of a step makes the time invalid. The list then
    // leaves out "d" but still calls its end, unlike the list whose scene was replaced.
    BackendTimeManager::start();
    finishStep();
    EXPECT_THAT(ran, ElementsAre("a", "c", "end"));
}

TEST_F(ScenesTest, StartRoutesEndWithAStepThatTakesThePlaceOfTheRest) {
    const auto miniStep = [this](std::string name, bool skipsTheRest) -> MiniRoute {
        return [this, name, skipsTheRest](GameScene&, MiniRouteParams& args, CallbackVoid done) {
            ran.push_back(name);
            // Set before done(), as the runner may go on to the next step within that call.
            args.skipsTheRest = skipsTheRest;
            done();
        };
    };
    MiniRouteRunner::startMiniRoute(
        *scene, makeRef<MiniRouteParams>(),
        {miniStep("a", false), miniStep("b", true), miniStep("c", false)}, note("end"));
    scene->planInGameRoute(note("planned"));
    runFor(1);
    // "b" replaces "c", but the list still ends properly: its end callback runs, and the planned
    // route after it.
    EXPECT_THAT(ran, ElementsAre("a", "b", "end", "planned"));
}

} // namespace

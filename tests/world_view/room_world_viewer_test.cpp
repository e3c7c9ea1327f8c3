/*
 * Checks how a room is scaled, centred and clipped for screens of different shapes, and what the
 * scene's background shows around it. Each test sets the screen size, loads the VIEWER layout and
 * calls init() with the room's measures before it reads the panels and transforms. Later changes
 * of the size are picked up by running frames, without another init(). The screen's size and safe
 * area, like the preferred foreground width, are static state outside the loaded scene.
 */
#include "world_view/room/room_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

namespace {

using RoomWorldViewerTest = ScreenTest;

// The tests look up the panels and the background by these names. The blurPlaceholder is the
// picture expected behind a room that brings no surroundings of its own.
constexpr const char* VIEWER = R"(
<widget>
  <centeredBackground name="sceneBackground" image="ui/background"/>
  <widget>
    <camera with="RoomWorldViewer" blurPlaceholder="map/room_placeholder">
      <panel name="roomPanel"><node name="environmentRoot"/></panel>
      <panel name="heroPanel"/>
      <panel name="roomForegroundPanel"><node name="foregroundEnvironmentRoot"/></panel>
    </camera>
  </widget>
</widget>)";

// Only the safe width varies. The border stays 1680 by 2400 around the origin, so it is wider than
// the safe area in every test here.
EpisodeRenderingInfo roomOf(float safeWidth) {
    return {.roomSafeArea = {{0, 0}, {safeWidth, 1920}},
            .roomBorder = Rect::around({}, {1680, 2400})};
}

TEST_F(RoomWorldViewerTest, TheRoomsSafeAreaSpansTheScreenAndIsNeverEnlarged) {
    const struct {
        Vec2 screen;
        float safeWidth;
        // The first screen is 1080 units wide, so a safe width of 1350 gives 1080 / 1350 = 0.8.
        // Screens with room to spare stay at 1.
        float scale;
    } cases[] = {
        {{540, 960}, 1080, 1},
        {{540, 960}, 1350, 0.8f},
        // A tall screen shows the room at its size, under and over it the background.
        {{400, 1000}, 1080, 1},
        {{1600, 900}, 1080, 1},
    };
    for (const auto& each : cases) {
        Screen::setSize(each.screen);
        // Loaded anew for each case, after the size is set, so no scale carries over from the case
        // before.
        const Ref<SceneObject> scene = load(VIEWER);
        auto& viewer = *scene->findInChildren<RoomWorldViewer>();
        viewer.init(roomOf(each.safeWidth));
        EXPECT_NEAR(viewer.scale(), each.scale, 1e-3) << each.screen.x << "x" << each.screen.y;
        EXPECT_EQ(viewer.roomEnvironmentTransform().scale(), Vec2(each.scale, each.scale));
    }
}

TEST_F(RoomWorldViewerTest, TheRoomIsCentredInWhatTheCutOutsLeave) {
    Screen::setSize({540, 960});
    // A notch of 100 pixels at the top, a bar of 40 at the bottom.
    Screen::setSafeArea(Rect{{0, 40}, {540, 860}});
    const Ref<SceneObject> scene = load(VIEWER);
    auto& viewer = *scene->findInChildren<RoomWorldViewer>();
    viewer.init(roomOf(1080));
    // Called twice on purpose: the offset must be set, not added to the one already there.
    viewer.init(roomOf(1080));
    // The free strip runs from 40 to 860 pixels, so its middle is at 450, which is 30 below the
    // screen's middle at 480. The division turns these pixels into the units of the layout.
    const Vec2 expected = Vec2{0, (40 - 100) / 2.0f} / UiRoot::pixelsPerUnit();
    EXPECT_EQ(viewer.roomEnvironmentTransform().position(), expected);
    EXPECT_EQ(viewer.roomForegroundTransform().position(), expected);
    // The safe area belongs to Screen and not to this scene, so it is cleared here before other
    // tests run.
    Screen::setSafeArea(std::nullopt);
}

// Its border fades into the blurred picture beside it, and the tabs' pictures end there too.
TEST_F(RoomWorldViewerTest, ARoomNarrowerThanTheScreenIsClippedSoftlyAtItsBorder) {
    Screen::setSize({540, 960});
    const Ref<SceneObject> scene = load(VIEWER);
    auto& viewer = *scene->findInChildren<RoomWorldViewer>();
    const auto& panels = {&scene->get<Panel>("roomPanel"),
                          &scene->get<Panel>("roomForegroundPanel")};
    // Gives the scale 0.8, at which the border is 1680 * 0.8 = 1344 wide. That is more than the
    // 1080 units of this screen, so nothing needs clipping yet.
    viewer.init(roomOf(1350));
    for (const Panel* panel : panels) {
        EXPECT_EQ(panel->clipping(), Panel::Clipping::None);
    }
    EXPECT_EQ(CombinedCenteredBackground::preferredForegroundWidth(), 0);

    // A window made wider follows at once.
    Screen::setSize({1600, 900});
    // The viewer notices the new size during a frame; init() is not called again.
    runFrames();
    for (const Panel* panel : panels) {
        EXPECT_EQ(panel->clipping(), Panel::Clipping::Rectangle);
        EXPECT_EQ(panel->softness(), (Vec2{16, 0}));
        // The scaled border: 1680 * 0.8 = 1344 and 2400 * 0.8 = 1920. Only the sides are softened,
        // by 16.
        EXPECT_EQ(panel->clipRegion(), Rect::around({}, {1344, 1920}));
    }
    // Narrower than the clipped room by one softness: 1344 - 16 = 1328.
    EXPECT_EQ(CombinedCenteredBackground::preferredForegroundWidth(), 1344 - 16);

    // Going back must undo both the clipping and the preferred width.
    Screen::setSize({540, 960});
    runFrames();
    EXPECT_EQ(scene->get<Panel>("roomPanel").clipping(), Panel::Clipping::None);
    EXPECT_EQ(CombinedCenteredBackground::preferredForegroundWidth(), 0);
}

TEST_F(RoomWorldViewerTest, ShowingTheRoomPutsTheBlurredPictureOnTheScenesBackground) {
    Screen::setSize({1600, 900});
    const Ref<SceneObject> scene = load(VIEWER);
    auto& viewer = *scene->findInChildren<RoomWorldViewer>();
    const auto& background = scene->get<CombinedCenteredBackground>("sceneBackground");
    const auto& fill = scene->get<SpriteWidget>("sceneBackground/fillPicture");
    viewer.init(roomOf(1080));
    // Until the room is shown, the background keeps its own foreground picture.
    EXPECT_TRUE(background.foregroundWidget().isActive());

    viewer.setPanelVisible(true);
    EXPECT_TRUE(scene->get<Panel>("roomPanel").isActive());
    EXPECT_FALSE(background.foregroundWidget().isActive());
    // No copy of the room is left at its sides.
    EXPECT_FALSE(scene->get<SpriteWidget>("sceneBackground/leftSide").isActive());
    // An assertion that stops the test, because the sprite is dereferenced next.
    ASSERT_TRUE(fill.isActive());
    EXPECT_EQ(fill.sprite()->name(), "map/room_placeholder");
    // The picture may be larger than the screen but must leave no edge uncovered.
    EXPECT_GE(fill.width(), UiRoot::size().x);
    EXPECT_GE(fill.height(), UiRoot::size().y);

    // Hiding has to switch off the foreground panel as well, or objects in front of the hero would
    // stay on the screen.
    viewer.setPanelVisible(false);
    EXPECT_FALSE(scene->get<Panel>("roomPanel").isActive());
    EXPECT_FALSE(scene->get<Panel>("roomForegroundPanel").isActive());
}

// So a wide window tells one place from another.
TEST_F(RoomWorldViewerTest, ARoomWithSurroundingsShowsThemOnTheScenesBackground) {
    Screen::setSize({1600, 900});
    const Ref<SceneObject> scene = load(VIEWER);
    auto& viewer = *scene->findInChildren<RoomWorldViewer>();
    const auto& fill = scene->get<SpriteWidget>("sceneBackground/fillPicture");
    EpisodeRenderingInfo room = roomOf(1080);
    // Takes the place of the blurred placeholder named in the layout.
    room.surroundings = "story/episode-2/surroundings";
    viewer.init(room);
    viewer.setPanelVisible(true);
    ASSERT_TRUE(fill.isActive());
    EXPECT_EQ(fill.sprite()->name(), "story/episode-2/surroundings");
    EXPECT_EQ(fill.color(), Color{});
    EXPECT_FALSE(scene->get<SpriteWidget>("sceneBackground/leftSide").isActive());
    EXPECT_GE(fill.width(), UiRoot::size().x);

    // Where the room covers the screen they would only take memory; a wider window brings them.
    Screen::setSize({540, 960});
    runFrames();
    // The room's 1680 units are wider than this screen's 1080, so the fill picture is switched off
    // although the room is still shown.
    EXPECT_FALSE(fill.isActive());
    Screen::setSize({1600, 900});
    runFrames();
    EXPECT_TRUE(fill.isActive());
}

} // namespace

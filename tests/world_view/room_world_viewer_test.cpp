#include "world_view/room/room_world_viewer.h"

#include "platform/device/application.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

namespace {

using RoomWorldViewerTest = ScreenTest;

constexpr const char* VIEWER = R"(
<camera with="RoomWorldViewer">
  <panel name="roomSides"><sideCopy name="leftSide"/><sideCopy name="rightSide"/></panel>
  <panel name="roomPanel"><node name="environmentRoot"/></panel>
  <panel name="heroPanel"/>
  <panel name="roomForegroundPanel"><node name="foregroundEnvironmentRoot"/></panel>
  <panel name="roomEdges">
    <panel name="leftEdge"><sprite name="picture"/></panel>
    <panel name="rightEdge"><sprite name="picture"/></panel>
  </panel>
  <panel name="pins"/>
</camera>)";

EpisodeRenderingInfo roomOf(float safeWidth) {
    return {.roomSafeArea = {{0, 0}, {safeWidth, 1920}}, .roomBorder = {{0, 0}, {1680, 2400}}};
}

TEST_F(RoomWorldViewerTest, TheRoomsSafeAreaSpansTheScreenAndIsNeverEnlarged) {
    const struct {
        Vec2 screen;
        float safeWidth;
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
        const Ref<SceneObject> scene = load(VIEWER);
        auto& viewer = *scene->component<RoomWorldViewer>();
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
    auto& viewer = *scene->component<RoomWorldViewer>();
    viewer.init(roomOf(1080));
    viewer.init(roomOf(1080));
    const Vec2 expected = Vec2{0, (40 - 100) / 2.0f} / UiRoot::pixelsPerUnit();
    EXPECT_EQ(viewer.roomEnvironmentTransform().position(), expected);
    EXPECT_EQ(viewer.roomForegroundTransform().position(), expected);
    Screen::setSafeArea(std::nullopt);
}

} // namespace

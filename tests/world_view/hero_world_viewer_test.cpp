/*
 * Checks how a point of a zone is mapped into a frame.
 */
#include "world_view/hero/hero_world_viewer.h"

#include "support/screen_test.h"

namespace {

using HeroWorldViewerTest = ScreenTest;

TEST_F(HeroWorldViewerTest, PinsStretchEachAxisFromTheZoneToItsFrame) {
    const Ref<SceneObject> frame = load(R"(<widget size="800 300" x="40" y="-20"/>)");
    const Rect zone{{0, 0}, {400, 600}};
    // 100 * 800 / 400 + 40 = 240, and 100 * 300 / 600 - 20 = 30.
    EXPECT_EQ(HeroWorldViewer::pinPosition({100, 100}, *frame->asWidget(), zone), (Vec2{240, 30}));
}

} // namespace

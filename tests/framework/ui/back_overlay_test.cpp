/*
 * Loads a dark overlay linked to a blur and checks that showing and hiding drive both, that clicks
 * count only while the overlay is shown, and that an interrupted show leaves no blur.
 */
#include "framework/ui/back_overlay.h"
#include "support/screen_test.h"

namespace {

class BackOverlayTest : public ScreenTest {
protected:
    Ref<SceneObject> root = load(R"(<panel>
        <panel name="blur" with="BlurOverlay"/>
        <sprite name="black" with="TesselBlackOverlay" additionalOverlay="blur" alpha="0"/></panel>)");
    BackOverlay& black = root->get<BackOverlay>("black");
    BlurOverlay& blur = root->get<BlurOverlay>("blur");
};

TEST_F(BackOverlayTest, ReportsClicksOnlyWhileShown) {
    int clicks = 0;
    black.signalOnClick.AddListener(&black, [&] { ++clicks; });
    EXPECT_FALSE(black.sceneObject().isActive());

    black.show();
    runFor(0.6);
    EXPECT_FLOAT_EQ(black.sceneObject().alpha(), 0.6f);
    EXPECT_EQ(blur.currentBlurValue(), 3);
    tap({539, 959});
    black.hide();
    // No time has passed since the hide, so clicks must stop at once, not when the fade ends.
    tap({539, 959});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(blur.isShown());
}

TEST_F(BackOverlayTest, AHideRightAfterAShowLeavesNoBlur) {
    blur.show();
    runFor(0.1);
    blur.hide();
    // The hide starts from the strength reached so far instead of jumping to the full value or to
    // zero.
    EXPECT_NEAR(blur.currentBlurValue(), 0.6f, 0.01f);
    runFor(1);
    EXPECT_EQ(root->get<Panel>("blur").blurRadius(), 0);
}

} // namespace

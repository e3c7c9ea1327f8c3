/*
 * Puts a 300-unit sprite behind a panel with a smaller sprite of its own, makes that panel the
 * cover for one frame, and checks through the drawn vertices and the atlas that the sprite behind
 * is skipped yet keeps its picture.
 */
#include "platform/device/application.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

namespace {

class CoverTest : public ScreenTest {
protected:
    CoverTest() {
        root = load(R"(<panel><sprite name="under" size="300"/>
                              <panel name="cover" depth="10"><sprite name="top" size="100"/></panel>
                              </panel>)");
        giveBlankSprites(*root, {"under", "top"});
        runFrames();
    }

    /// The quads that the stage draws now.
    static size_t drawnQuads() { return drawStage().vertices().size() / 4; }

    const Picture& pictureOf(const char* name) const {
        return root->get<SpriteWidget>(name).sprite()->picture();
    }

    Ref<SceneObject> root;
};

TEST_F(CoverTest, WhatLiesBehindACoverClaimsItsPicturesButDrawsNothingForThatFrame) {
    EXPECT_EQ(drawnQuads(), 2u);
    // Emptying the atlas drops what the first draw claimed, so the picture found held further down
    // must have been claimed by the draw under the cover.
    Atlas::instance().clear();

    UiRoot::coverThisFrame(root->get<SceneObject>("cover"));
    EXPECT_EQ(drawnQuads(), 1u) << "the cover alone";
    EXPECT_TRUE(pictureOf("under").isHeld()) << "to be there when the cover lifts";

    runFrames(1);
    EXPECT_EQ(drawnQuads(), 2u) << "a cover holds for the frame that asked";
}

} // namespace

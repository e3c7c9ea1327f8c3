/*
 * Exercises UiRoot's still mode, in which a subtree goes on being drawn from the quads of an
 * earlier draw while its objects move. The fixture builds a world of two sprites with a third one
 * above it, and the test draws the stage again and again, moving sprites and emptying the atlas in
 * between. What a draw reuses depends on the draw before it, so the order of the drawStage calls
 * matters.
 */
#include "platform/device/application.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

namespace {

class StillTest : public ScreenTest {
protected:
    StillTest() {
        root = load(R"(<panel><panel name="world"><sprite name="hill" size="300"/>
                                                 <sprite name="tree" size="100"/></panel>
                              <sprite name="top" size="100" depth="10"/>
                              </panel>)");
        giveBlankSprites(*root, {"hill", "tree", "top"});
        runFrames();
    }

    Ref<SceneObject> root;
};

TEST_F(StillTest, WhatShowsStillDrawsAsItDidWhileItMovesAndKeepsItsPicturesClaimed) {
    const SceneObject& world = root->get<SceneObject>("world");
    UiRoot::showStill(world);
    const Canvas atFirst = drawStage();
    EXPECT_EQ(atFirst.stillQuads(), 0u) << "drawn as it is, the first time";

    root->get<SceneObject>("tree").setPosition({200, 0});
    root->get<SceneObject>("top").setPosition({-200, 0});
    const Canvas later = drawStage();
    EXPECT_EQ(later.stillQuads(), 2u);
    // The world lies under "top", so its two quads come first: 8 vertices, 4 for the hill and 4
    // for the tree.
    EXPECT_TRUE(std::equal(later.vertices().begin(), later.vertices().begin() + 8,
                           atFirst.vertices().begin(),
                           [](const Canvas::Vertex& one, const Canvas::Vertex& other) {
                               return one.x == other.x && one.y == other.y;
                           }))
        << "the tree where it stood";
    EXPECT_FALSE(later.showsSameAs(atFirst)) << "what lies above moves on";
    EXPECT_TRUE(root->get<SpriteWidget>("tree").sprite()->picture().isHeld());

    // Once the atlas starts over, its quads show nothing that it shows: it is drawn as it is.
    Atlas::instance().clear();
    EXPECT_EQ(drawStage().stillQuads(), 0u);
    // The draw just before took the world's quads anew from the fresh atlas, so this one can reuse
    // them.
    EXPECT_EQ(drawStage().stillQuads(), 2u);

    UiRoot::endStill();
    const Canvas after = drawStage();
    EXPECT_EQ(after.stillQuads(), 0u);
    // Vertex 4 is the first corner of the second quad, the tree's.
    EXPECT_NE(after.vertices()[4].x, atFirst.vertices()[4].x) << "the tree where it stands now";
}

} // namespace

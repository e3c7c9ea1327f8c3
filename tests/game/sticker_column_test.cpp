#include "game/map/sticker_column.h"

#include "support/screen_test.h"

namespace {

// A column of three places, folding as the map's columns of six do.
class StickerColumnTest : public ScreenTest {
protected:
    StickerColumnTest() {
        root = load(R"(<panel>
            <column name="places" with="StickerColumn" gap="40" foldedIcon="icons/stickers"
                    openIcon="icons/cross">
              <widget size="160"/>
              <widget size="160"/>
              <widget size="160"/>
              <widget name="more" size="160">
                <column name="foldout" gap="40" pivot="bottom" x="200" y="-96">
                  <sprite image="ui/card" fill="0"/>
                </column>
                <iconButton name="moreButton" icon="icons/stickers" shape="round"/>
                <badge name="countBadge" raw="0"/>
              </widget>
            </column>
          </panel>)");
        column = root->find<StickerColumn>("places");
    }

    /// A sticker in the next free place, as the map's stickers put themselves.
    Widget& addSticker() {
        const Ref<Widget> sticker = column->nextFreePlace(0).addChild<Widget>("sticker");
        sticker->setSize({160, 160});
        runFrames();
        return *sticker;
    }

    SceneObject& columnObject() const { return column->sceneObject(); }
    SceneObject& more() const { return root->get("more"); }
    std::string count() const { return root->get<Label>("countBadge/count").text(); }

    Ref<SceneObject> root;
    StickerColumn* column = nullptr;
};

TEST_F(StickerColumnTest, StickersBeyondItsPlacesFoldBehindTheLastOneAndComeBackWhenThereIsRoom) {
    std::vector<Widget*> stickers;
    for (int i = 0; i < 3; ++i) {
        stickers.push_back(&addSticker());
    }
    EXPECT_FALSE(more().isActive()) << "three fit";
    EXPECT_EQ(stickers[2]->parent()->parent(), &columnObject());

    // A fourth folds itself and the third away behind the last place.
    stickers.push_back(&addSticker());
    ASSERT_TRUE(more().isActive());
    EXPECT_EQ(more().siblingIndex(), 2) << "in the third one's place";
    EXPECT_EQ(count(), "2");
    SceneObject& foldout = root->get("foldout");
    EXPECT_EQ(stickers[2]->parent()->parent(), &foldout);
    EXPECT_EQ(stickers[3]->parent()->parent(), &foldout);
    EXPECT_LT(stickers[2]->parent()->siblingIndex(), stickers[3]->parent()->siblingIndex());
    EXPECT_EQ(foldout.scale(), (Vec2{0, 0})) << "folded";

    tap(root->get<Widget>("moreButton"));
    runFor(1);
    EXPECT_TRUE(column->isFoldoutShown());
    EXPECT_EQ(foldout.scale(), (Vec2{1, 1}));

    // A hidden sticker leaves the count, and when the last one beyond the places goes, all stand
    // in the column again.
    stickers[2]->setActive(false);
    runFrames();
    EXPECT_EQ(count(), "1");
    stickers[3]->destroy();
    runFrames(2);
    EXPECT_FALSE(more().isActive());
    EXPECT_FALSE(column->isFoldoutShown());
    EXPECT_EQ(stickers[2]->parent()->parent(), &columnObject());
    EXPECT_EQ(stickers[2]->parent()->siblingIndex(), 2);
}

} // namespace

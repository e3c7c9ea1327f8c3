/*
 * Loads small layouts and compares the rectangles, draw order and label sizes that come out with
 * values worked out by hand. The origin is the middle of the screen and y points up; at the usual
 * 1080 by 1920 units the edges lie at 540 and 960. After a change to the layout the tests run
 * frames so that it catches up before they measure, while the draw order is read straight away.
 */
#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

namespace {

class PlacementTest : public ScreenTest {
protected:
    static std::string namesBackToFront() {
        std::string names;
        for (const DrawOrder::Entry& entry : DrawOrder::current()) {
            // Panels have entries of their own, which are skipped so that the string holds just
            // the widgets they order.
            names += entry.widget->asPanel() ? "" : entry.widget->name();
        }
        return names;
    }
};

TEST_F(PlacementTest, AnchorsPinStretchAndFollowTheScreen) {
    const auto root = load(R"(<panel>
        <widget name="pinned" size="100 50" top="10" right="20" pivot="bottomLeft"/>
        <widget name="half" left="50%+5" right="0" height="10"/>
        <widget name="cover" anchorTo="screen" fill="-5"/>
        <widget name="follower" anchorTo="pinned" fill="10 5"/></panel>)");
    const auto rectOf = [&](const char* name) { return root->get<Widget>(name).worldRect(); };
    // The offsets pin the edges whatever the pivot: the right edge is 540 - 20 = 520 and the top
    // 960 - 10 = 950.
    EXPECT_EQ(rectOf("pinned"), (Rect{{420, 900}, {520, 950}}));
    EXPECT_EQ(rectOf("half"), (Rect{{5, -5}, {540, 5}}));
    EXPECT_EQ(rectOf("follower"), (Rect{{430, 905}, {510, 945}}));

    // The safe area narrows to 960 of 1080 pixels, which stay 1080 units.
    UiRoot::setMaxSafeAspect(0.5f);
    runFrames();
    EXPECT_EQ(rectOf("pinned"), (Rect{{420, 1020}, {520, 1070}}));
    // At 1080 units to 960 pixels the whole screen is 1215 by 2160 units, and a fill of -5 adds 5
    // on each side.
    EXPECT_EQ(rectOf("cover").size(), (Vec2{1225, 2170}));
}

TEST_F(PlacementTest, TheColumnKeepsToAPortraitWidthInAWideWindow) {
    UiRoot::setMaxSafeAspect(0.5f);
    const auto root = load(
        R"(<panel><widget name="strip" anchorTo="column" left="0" right="0" height="10"/></panel>)");
    const auto widthAt = [&](Vec2 pixels) {
        Screen::setSize(pixels);
        runFrames();
        return root->get<Widget>("strip").worldRect().size().x;
    };
    EXPECT_FLOAT_EQ(widthAt({1600, 900}), 1215); // 9:16 of the 2160 units of height
    EXPECT_FLOAT_EQ(widthAt({540, 960}), 1215);  // the whole window
    EXPECT_FLOAT_EQ(widthAt({400, 900}), 1080);  // a tall window is the safe area's width
}

TEST_F(PlacementTest, AnAnchoredWidgetCanBeMovedAndDetached) {
    const auto root = load(R"(<widget size="200"><widget name="a" fill="0"/></widget>)");
    Widget& child = root->get<Widget>("a");
    child.setX(30);
    runFrames();
    EXPECT_EQ(child.position(), (Vec2{30, 0}));

    child.detachAnchors();
    root->asWidget()->setSize({500, 500});
    runFrames();
    EXPECT_EQ(child.size(), (Vec2{200, 200}));
}

TEST_F(PlacementTest, AnAnchoredWidgetKeepsItsPlaceWhileHiddenOrLifted) {
    const auto root = load(R"(<panel><widget name="top" size="900"/><widget size="200" x="50">
        <widget name="a" size="20" right="0" top="0" active="false"/></widget></panel>)");
    Widget& lifted = root->get<Widget>("a");
    // The parent's right edge is 50 + 100 = 150 and its top 100, so the centre lies 10 inside
    // both, though the widget is inactive.
    EXPECT_EQ(lifted.worldCenter(), (Vec2{140, 90}));
    lifted.setActive(true);
    lifted.setParent(root->get("top"));
    runFrames();
    // Anchored afresh to its new parent of 900, it would have jumped to 440, 440.
    EXPECT_EQ(lifted.worldCenter(), (Vec2{140, 90}));
}

TEST_F(PlacementTest, DepthsOrderWidgetsWithinPanelsAndLayersAcrossScenes) {
    const auto first = load(R"(<panel depth="10">
        <widget name="d" depth="5"><widget name="e"/><widget name="a" depth="-1"/></widget>
        <panel depth="+20"><widget name="g"/></panel>
        <panel><widget name="b" depth="99"/></panel>
        <widget name="c"/></panel>)");
    load(R"(<panel depth="20"><widget name="f"/></panel>)");
    // A widget's depth counts within its panel, so the 99 of `b` does not lift it over `c`, and
    // `a` with -1 goes behind even its parent `d`. The plus sign adds to the panel around: 10 + 20
    // = 30 puts `g` over `f` at 20.
    EXPECT_EQ(namesBackToFront(), "abcdefg");

    first->asWidget()->setDepth(25);
    first->get<Widget>("c").setDepth(6);
    first->get("b").setActive(false);
    // At 25 the first panel passes `f` at 20, and within it `c` at 6 passes `d` at 5.
    EXPECT_EQ(namesBackToFront(), "fadecg");
}

TEST_F(PlacementTest, NestedTablesSizeThemselvesInOneFrame) {
    const auto root = load(R"(<panel><column name="outer" gap="10" padding="5" align="left" top="0">
        <widget name="backdrop" fill="0"/>
        <row gap="20"><widget name="a" size="100 40"/><widget name="b" size="50 60"/></row>
        <widget name="c" size="30" pivot="topRight"/>
        <widget size="999" active="false"/></column></panel>)");
    const auto rectOf = [&](const char* name) { return root->get<Widget>(name).worldRect(); };
    // The row is 100 + 20 + 50 = 170 wide and 60 high, so with padding the column is 180 by 60 +
    // 10 + 30 + 10 = 110. The anchored backdrop and the inactive widget take no room in it.
    EXPECT_EQ(rectOf("backdrop"), (Rect{{-90, 850}, {90, 960}}));
    EXPECT_EQ(rectOf("a"), (Rect{{-85, 905}, {15, 945}}));
    EXPECT_EQ(rectOf("c"), (Rect{{-85, 855}, {-55, 885}}));

    root->get("b").setScale(2);
    runFrames();
    // Scale counts in the measuring: `b` now takes 100 by 120, which makes the column 230 by 170.
    EXPECT_EQ(rectOf("backdrop"), (Rect{{-115, 790}, {115, 960}}));
}

TEST_F(PlacementTest, AGridCentresItsLastRow) {
    const auto grid = load(R"(<grid cell="100 50" gap="10" columns="2">
                                <node/><node name="b"/><node name="c"/></grid>)");
    EXPECT_EQ(grid->asWidget()->size(), (Vec2{210, 110}));
    EXPECT_EQ(grid->get("b").position(), (Vec2{55, 30}));
    EXPECT_EQ(grid->get("c").position(), (Vec2{0, -30}));
}

TEST_F(PlacementTest, OpenSidesFollowThePictureOrTheText) {
    const auto root = load(R"(<node><sprite name="icon" image="ui/toggle_on" height="300"/>
        <label name="free" raw="Some words to wrap" fontSize="40"/>
        <label name="wrapped" raw="Some words to wrap" fontSize="40" width="200"/>
        <label name="shrunk" raw="Some words to wrap" fontSize="40" size="200 40"/></node>)");
    const Vec2 natural = Sprite::get("ui/toggle_on")->size();
    EXPECT_FLOAT_EQ(root->get<Widget>("icon").width(), 300 * natural.x / natural.y);
    EXPECT_GT(root->get<Label>("free").width(), 300);
    EXPECT_GT(root->get<Label>("wrapped").height(), root->get<Label>("free").height());
    EXPECT_LE(root->get<Label>("shrunk").printedSize().x, 200);
    EXPECT_LE(root->get<Label>("shrunk").printedSize().y, 40);
}

TEST_F(PlacementTest, LabelsWithKeysFollowTheLanguage) {
    const auto root = load(R"(<node><label name="keyed" text="Play"/>
                                    <label name="set" text="Play"/></node>)");
    root->get<Label>("set").setText("42");
    Label::setTranslator([](std::string_view key) { return "<b>" + std::string(key) + "!</b>"; });
    runFrames();
    EXPECT_EQ(root->get<Label>("keyed").visibleText(), "Play!");
    // Setting a text drops the key, so the translator leaves it alone.
    EXPECT_EQ(root->get<Label>("set").text(), "42");
    // The translator is shared by all labels and would otherwise stay in force for later tests.
    Label::setTranslator(nullptr);
}

} // namespace

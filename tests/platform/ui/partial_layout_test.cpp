#include "platform/device/application.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

#include <fmt/core.h>

#include <functional>

namespace {

/// Tables within tables, labels that size them, widgets anchored to the screen, to a sibling and to
/// a stretching parent, a grid and a scroll view that rests at its start, with a widget in it that
/// follows its list.
constexpr const char* SCREEN = R"(<panel>
    <widget name="frame" size="600 400" x="-100">
        <row name="row" gap="10 0" top="20">
            <label name="title" raw="Title" fontSize="40"/>
            <column name="column" gap="0 5">
                <label name="line1" raw="One" fontSize="30"/>
                <node name="bare"><label name="line2" raw="Two" fontSize="30"/></node>
            </column>
            <widget name="box" size="50"><widget name="spark" size="20" x="10"/></widget>
        </row>
        <widget name="cover" anchorTo="screen" fill="40"/>
        <widget name="badge" anchorTo="box" fill="-5"/>
        <widget name="strip" left="10" right="10" bottom="0" height="30">
            <widget name="dot" size="10" right="0"/>
        </widget>
    </widget>
    <grid name="grid" cell="80 80" columns="2" y="-500">
        <widget name="cell1" size="40"/><widget name="cell2" size="40"/>
        <widget name="cell3" size="40"/>
    </grid>
    <scroll name="list" size="300 200" y="500">
        <column name="items"><widget name="item1" size="280 90"/><widget name="item2" size="280 90"/></column>
        <widget name="landing" anchorTo="items" size="20" left="0" bottom="0"/>
    </scroll>
</panel>)";

class PartialLayoutTest : public ScreenTest {
protected:
    /// Runs the steps on a new screen, a frame after each, and writes down where every widget is.
    /// Laid out wholly, each frame does what the frame did before it laid out only the changes.
    std::string play(const std::vector<std::function<void(SceneObject&)>>& steps, bool wholly) {
        Screen::setSize({540, 960});
        const Ref<SceneObject> root = load(SCREEN);
        std::string places;
        for (const auto& step : steps) {
            step(*root);
            if (wholly) {
                root->noteLayoutChange();
            }
            runFrames(1);
            for (Widget* widget : root->findAll<Widget>(true)) {
                if (widget == root.get()) {
                    continue;
                }
                const Rect rect = widget->worldRect();
                places += fmt::format("{} {} {} {} {}\n", widget->name(), rect.min.x, rect.min.y,
                                      rect.max.x, rect.max.y);
            }
            places += "--\n";
        }
        root->destroy();
        runFrames(1);
        return places;
    }

    std::int64_t objectsLaidOutIn(int frames) {
        const std::int64_t before = UiRoot::layoutCost().objects;
        runFrames(frames);
        return UiRoot::layoutCost().objects - before;
    }
};

TEST_F(PartialLayoutTest, EveryChangePlacesAsALayoutOfEverythingWould) {
    const auto widget = [](SceneObject& root, const char* name) -> Widget& {
        return root.get<Widget>(name);
    };
    const std::vector<std::function<void(SceneObject&)>> steps = {
        [](SceneObject&) {},
        [&](SceneObject& root) { root.get<Label>("line2").setText("A longer second line"); },
        [&](SceneObject& root) { widget(root, "frame").setSize({700, 500}); },
        [&](SceneObject& root) { widget(root, "frame").setPosition({50, 60}); },
        [&](SceneObject& root) { widget(root, "frame").setScale(0.8f); },
        [&](SceneObject& root) { widget(root, "box").setSize({90, 70}); },
        [&](SceneObject& root) { widget(root, "title").setActive(false); },
        [&](SceneObject& root) { widget(root, "title").setActive(true); },
        [&](SceneObject& root) { widget(root, "box").setSiblingIndex(0); },
        [&](SceneObject& root) { root.get("bare").setScale(2); },
        [&](SceneObject& root) { widget(root, "strip").setPivot(Pivot::BottomLeft); },
        [&](SceneObject& root) { root.get<Arrangement>("row").setGap({40, 0}); },
        [&](SceneObject& root) { widget(root, "cell2").destroy(); },
        [&](SceneObject& root) { root.get<Grid>("grid").setColumns(1); },
        [&](SceneObject& root) { widget(root, "item2").setHeight(300); },
        [&](SceneObject& root) { widget(root, "line1").setParent(root.get("grid")); },
        [&](SceneObject& root) { root.get("items").addChild<Widget>("item3")->setSize({10, 10}); },
        [&](SceneObject&) { Screen::setSize({768, 1024}); },
        [&](SceneObject& root) { widget(root, "dot").detachAnchors(); },
        [&](SceneObject& root) { widget(root, "frame").setWidth(400); },
        // What a table measures of a child with a size is its rectangle and scale, and of one
        // without, where what it holds lies.
        [&](SceneObject& root) { widget(root, "spark").setScale(1.5f); },
        [&](SceneObject& root) { widget(root, "box").setRotation(30); },
        [&](SceneObject& root) { widget(root, "box").setColor(Color{1, 0, 0, 1}); },
        [&](SceneObject& root) { widget(root, "line2").setPosition({15, -20}); },
        [&](SceneObject& root) { widget(root, "line2").setRotation(90); },
        [&](SceneObject& root) { widget(root, "box").setScale(0.5f); },
        // A scroll view at rest measures its list wherever that lies.
        [&](SceneObject& root) { widget(root, "items").setPosition({20, -40}); },
        [&](SceneObject& root) { widget(root, "item1").setScale(1.2f); },
    };
    EXPECT_EQ(play(steps, false), play(steps, true));
}

TEST_F(PartialLayoutTest, AFrameLaysOutOnlyWhatChanged) {
    const Ref<SceneObject> root = load(SCREEN);
    runFrames(2);
    // While nothing changes, only the two widgets anchored to another than their parent are laid
    // out; the one in the scroll view leaves the view alone, as it stays where it was.
    EXPECT_EQ(objectsLaidOutIn(10), 2 * 10);

    // A longer line widens the column and the row around it. The row lays out its eight objects
    // twice, as its size changes, and the column its four twice within the first of those; then
    // the followers. Nothing else on the screen is laid out.
    root->get<Label>("line1").setText("A longer line");
    EXPECT_EQ(objectsLaidOutIn(1), 12 + 8 + 2);
    runFrames(2);

    // The strip and its dot, and the followers.
    root->get<Widget>("strip").setHeight(40);
    EXPECT_EQ(objectsLaidOutIn(1), 2 + 2);
    runFrames(2);

    // What pulses or turns inside a child with a size of its own, and a child that turns, change
    // nothing that the row measures: each is laid out alone.
    root->get<Widget>("spark").setScale(1.2f);
    EXPECT_EQ(objectsLaidOutIn(1), 1 + 2);
    runFrames(2);
    root->get<Widget>("box").setRotation(10);
    EXPECT_EQ(objectsLaidOutIn(1), 2 + 2);
    runFrames(2);
    // A child that grows is measured: the row lays out its eight objects twice, as it widens.
    root->get<Widget>("box").setScale(1.2f);
    EXPECT_EQ(objectsLaidOutIn(1), 2 * 8 + 2);
}

} // namespace

#include "platform/device/application.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

#include <fmt/core.h>

#include <functional>

namespace {

/// Tables within tables, labels that size them, widgets anchored to the screen, to a sibling and to
/// a stretching parent, a grid and a scroll view that rests at its start.
constexpr const char* SCREEN = R"(<panel>
    <widget name="frame" size="600 400" x="-100">
        <row name="row" gap="10 0" top="20">
            <label name="title" raw="Title" fontSize="40"/>
            <column name="column" gap="0 5">
                <label name="line1" raw="One" fontSize="30"/>
                <node name="bare"><label name="line2" raw="Two" fontSize="30"/></node>
            </column>
            <widget name="box" size="50"/>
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
    };
    EXPECT_EQ(play(steps, false), play(steps, true));
}

TEST_F(PartialLayoutTest, AFrameLaysOutOnlyWhatChanged) {
    const Ref<SceneObject> root = load(SCREEN);
    runFrames(2);
    // While nothing changes, only the widget anchored to a sibling is laid out.
    EXPECT_EQ(objectsLaidOutIn(10), 10);

    // A longer line widens the column and the row around it. The row lays out its seven objects
    // twice, as its size changes, and the column its four twice within the first of those; then
    // the follower. Nothing else on the screen is laid out.
    root->get<Label>("line1").setText("A longer line");
    EXPECT_EQ(objectsLaidOutIn(1), 11 + 7 + 1);
    runFrames(2);

    // The strip and its dot, and the follower.
    root->get<Widget>("strip").setHeight(40);
    EXPECT_EQ(objectsLaidOutIn(1), 2 + 1);
}

} // namespace

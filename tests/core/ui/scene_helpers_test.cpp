/*
 * Builds small layouts from markup and checks the helpers for templates, scrolling, dictionaries,
 * the back key and JSON records, mostly by comparing positions or values after a frame or a call.
 */
#include "core/ui/child_template.h"
#include "core/ui/developer_helpers.h"
#include "core/ui/device_input.h"
#include "core/ui/game_build_settings.h"
#include "core/ui/scroll_view_extensions.h"
#include "core/ui/template_dictionary.h"
#include "core/ui/text_assets_extensions.h"
#include "framework/ui/component_extensions.h"
#include "support/screen_test.h"

namespace {

using SceneHelpersTest = ScreenTest;

TEST_F(SceneHelpersTest, APlacedTemplateFillsAndFollowsItsParent) {
    Layouts::define("test/badge", "<widget size='10' pos='5 5'/>");
    Widget& parent = *load("<widget size='200 100'/>")->asWidget();
    const ChildTemplate place{LayoutTemplate("test/badge"), &parent};
    const Ref<Widget> badge = place.create<Widget>();
    // The template's own size of 10 and its offset are overridden by the parent's rectangle.
    EXPECT_EQ(badge->worldRect(), parent.worldRect());

    parent.setWidth(300);
    runFrames();
    EXPECT_EQ(badge->worldRect(), parent.worldRect());
    parent.destroy();
    runFrames();
    // The layout is still defined, but a place without its parent is no longer valid.
    EXPECT_FALSE(place.isValid());
}

TEST_F(SceneHelpersTest, CentringStaysWithinTheContent) {
    const auto root = load(R"(<scroll size="200"><column><widget size="100"/>
        <widget name="middle" size="100"/><widget name="last" size="100"/></column></scroll>)");
    ScrollView& view = *root->component<ScrollView>();
    ScrollViewExtenstions::centerOn(view, root->get("middle"));
    EXPECT_EQ(root->get("middle").worldPosition(), (Vec2{0, 0}));
    ScrollViewExtenstions::centerOn(view, root->get("last"));
    // The content is 300 high in a view of 200, so it can scroll 50 either way from the middle.
    // The last item's centre lies 100 below the middle, which leaves it at -100 + 50 = -50.
    EXPECT_EQ(root->get("last").worldPosition(), (Vec2{0, -50}));
}

TEST_F(SceneHelpersTest, ADictionaryRefusesARepeatedKey) {
    DictionaryStringInt map;
    parseAttribute({"map", "b: 1; a: 2"}, map);
    // The pairs are written with b first, and the map is expected in that order.
    EXPECT_EQ(map.dictionary, (OrderedMap<std::string, int>{{"b", 1}, {"a", 2}}));
    EXPECT_THROW(parseAttribute({"map", "a: 1; a: 2"}, map), LayoutError);
}

TEST_F(SceneHelpersTest, TheBackKeyIsPublishedOnceAPress) {
    int presses = 0;
    DeviceInput::Instance().onBackPressed().subscribe(DeviceInput::Instance(), [&] { ++presses; });
    send(InputEvent::Type::Back);
    // The further frames would show a press published again.
    runFrames(3);
    EXPECT_EQ(presses, 1);
}

struct Score {
    JSONObject toJSON() const { return JSONObject{{"points", points}}; }
    void fromJSON(const JSONObject& json) { json.read("points", points); }

    int points = 0;
};

TEST_F(SceneHelpersTest, RecordsAreReadAndCopiedThroughJson) {
    Score score = TextAssetsExtensions::readJson<Score>(R"({"points": 7})");
    EXPECT_EQ(Clonner::DeepClone(score).points, 7);
    ComponentExtensions::copyValuesFrom(
        score, await(TextAssetsExtensions::readJsonAsync<Score>(R"({"points": 9})")));
    EXPECT_EQ(score.points, 9);
    // Copying a record onto itself is refused with an exception.
    EXPECT_THROW(ComponentExtensions::copyValuesFrom(score, score), std::logic_error);
}

TEST_F(SceneHelpersTest, SchemasAreNumberedInclusively) {
    EXPECT_EQ(GameBuildSettings::generateSchemaList("game{index}", 1, 2),
              (std::vector<std::string>{"game1", "game2"}));
    // A first number above the last gives an empty list, not an error.
    EXPECT_TRUE(GameBuildSettings::generateSchemaList("game{index}", 3, 1).empty());
}

} // namespace

/*
 * Feeds short XML layouts to the loader and checks the scene objects that come out, and the errors
 * where a layout is faulty. Text goes in through load, or under a name through Layouts::define,
 * which puts it in reach of includes, of loadScene and, as the shared/ ones show, of other files
 * that use its tags. Shelf is a component for the layouts to bind, and StateLayout switches
 * between the variants that a node lists. A state set before the first frame waits for that frame
 * unless flush applies it.
 */
#include "platform/scene/stage.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

#include <gmock/gmock.h>

namespace {

// The names equal the variants of the door test below, so a state can be set by enum value or by
// string.
NAMED_ENUM(DoorState, Shut, Open);

// Has one child it cannot do without and one it can: a layout that gives it no title fails to
// load, while a missing extra leaves an empty reference.
class Shelf : public Component {
public:
    Ref<Widget> addRow() { return instantiate<Widget>("shelfRow", sceneObject()); }

    Child<Widget> title{this, "title"};
    OptionalChild<Button> extra{this, "extra"};
    int capacity = 1;

private:
    void configure(const Attributes& attributes) override { attributes.read("capacity", capacity); }
};
REGISTER_COMPONENT(Shelf);

class LayoutsTest : public ScreenTest {};

TEST_F(LayoutsTest, EveryLayoutOpensInEveryVariant) {
    const std::vector<std::string> names = Layouts::allTemplates();
    EXPECT_THAT(names, testing::Contains("dev/gallery"));
    for (const std::string& name : names) {
        try {
            for (StateLayout* states : Layouts::preview(name)->findAll<StateLayout>(true)) {
                for (const std::string& variant : states->variantNames()) {
                    states->setState(variant);
                    states->flush();
                    UiRoot::layOut();
                }
            }
        } catch (const std::exception& error) {
            // Caught for each layout, so that a broken one does not hide faults in those after it.
            ADD_FAILURE() << name << ": " << error.what();
        }
        Stage::clear();
    }
}

TEST_F(LayoutsTest, AFaultNamesItsFileAndLineAndLeavesNothingBehind) {
    const std::pair<std::string, std::string> cases[] = {
        {"<sprite></widget>", "mismatch"},
        {"<sprit/>", "<sprit> is no element"},
        {"<sprite image='ui/nothing'/>", "image=\"ui/nothing\" is not a sprite"},
        {"<widget sise='1'/>", "sise=\"1\" is not an attribute"},
        {"<widget size='big'/>", "is not a number"},
        {"<widget color='puce'/>", "is not a colour"},
        {"<widget style='none'/>", "is not a style"},
        {"<widget with='Nobody'/>", "is not a registered component"},
        {"<widget with='Shelf'/>", "needs a child \"title\""},
        {"<widget in='Open'/>", "names a variant"},
        {"<widget variants='A B' A:sise='1' B:sise='2'/>", "is not an attribute"},
        {"<widget anchorTo='nobody'/>", "is not a widget"},
        {"<include layout='no/such'/>", "names no layout"},
    };
    for (const auto& [element, problem] : cases) {
        try {
            load("<panel>\n<widget/>\n" + element + "\n</panel>");
            ADD_FAILURE() << element;
        } catch (const LayoutError& error) {
            EXPECT_THAT(error.what(), testing::ContainsRegex("^layouts/test/layout[0-9]+.xml:3: "));
            EXPECT_THAT(error.what(), testing::HasSubstr(problem));
        }
        EXPECT_TRUE(Stage::roots().empty()) << element;
    }
    // A template that contains its own tag would expand without end, so it has to be refused.
    EXPECT_THROW(load("<layout><template name='a'><a/></template><a/></layout>"), LayoutError);
    EXPECT_THROW(Layouts::loadScene("NoSuchScene"), LayoutError);
}

TEST_F(LayoutsTest, TemplatesTakeParametersOverridesStylesAndChildren) {
    const auto root = load(R"(<layout>
      <color name="warmInk" value="#FF0000"/>
      <style name="wide" width="500" alpha="0.5"/>
      <template name="box" tone="cold" badge="">
        <widget width="10" height="20" color="${tone}Ink">
          <node name="badge" if="$badge"/>
          <node name="inside"><slot/></node>
        </widget>
      </template>
      <node>
        <box name="a" tone="warm" style="wide" alpha="0.25"><node name="guest"/></box>
        <box name="b" tone="warm" size="30" badge="true"/>
      </node></layout>)");
    Widget& a = root->get<Widget>("a");
    // The style's width of 500 beats the template's 10, and the height of 20 stays, since the
    // style names none. For alpha, the tag's own 0.25 beats the style's 0.5.
    EXPECT_EQ(a.size(), (Vec2{500, 20}));
    EXPECT_EQ(a.alpha(), 0.25f);
    // With tone given as warm, the template's colour name becomes warmInk, which is defined at the
    // top of the layout.
    EXPECT_EQ(a.color(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(root->find("a/inside/guest"));
    // An empty badge, the default, drops the node that has the if; b passes true and keeps it.
    EXPECT_FALSE(root->find("a/badge"));
    EXPECT_TRUE(root->find("b/badge"));
    EXPECT_EQ(root->get<Widget>("b").size(), (Vec2{30, 30}));
}

TEST_F(LayoutsTest, AComponentBindsNamesOfItsOwnFileFirst) {
    Layouts::define("test/frame", "<widget><widget name='title' width='1'/></widget>");
    const auto root = load(R"(<layout>
      <template name="shelfRow"><widget height="80"/></template>
      <node with="Shelf" capacity="3">
        <include layout="test/frame"/>
        <node><node><widget name="title" width="2"/></node></node>
      </node></layout>)");
    Shelf& shelf = *root->component<Shelf>();
    // The included title of width 1 comes first and lies less deep, but it belongs to another
    // file, so the one of width 2 is bound.
    EXPECT_EQ(shelf.title->width(), 2);
    EXPECT_EQ(shelf.capacity, 3);
    EXPECT_FALSE(shelf.extra);
    EXPECT_EQ(shelf.addRow()->height(), 80);
}

TEST_F(LayoutsTest, ATagIsAFileOwnTemplateFirstThenTheFirstSharedFileWithIt) {
    Layouts::define("shared/aa_probe", R"(<layout>
      <template name="probeCard"><widget width="11"/></template>
      <style name="probeLook" height="5"/></layout>)");
    Layouts::define("shared/zz_probe", R"(<layout>
      <template name="probeCard"><widget width="22"/></template>
      <style name="probeLook" height="6"/></layout>)");
    const auto shared = load(R"(<widget><probeCard name="card" style="probeLook"/></widget>)");
    // Both values are from aa_probe, which precedes zz_probe by name and by order of definition.
    EXPECT_EQ(shared->get<Widget>("card").size(), (Vec2{11, 5}));
    const auto own = load(R"(<layout>
      <template name="probeCard"><widget width="33"/></template>
      <widget><probeCard name="card"/></widget></layout>)");
    EXPECT_EQ(own->get<Widget>("card").width(), 33);

    // A shared file added after the shared ones were searched is searched too.
    Layouts::define("shared/zz_probe_later", R"(<layout>
      <template name="laterCard"><widget width="44"/></template></layout>)");
    EXPECT_EQ(load(R"(<widget><laterCard name="card"/></widget>)")->get<Widget>("card").width(),
              44);
}

TEST_F(LayoutsTest, WhatNothingHoldsIsLetGoAndExpandedAgainWhileAHeldTemplateStays) {
    Layouts::define("test/let_go", R"(<layout>
      <template name="row" tall="80"><widget height="$tall"/></template>
      <widget width="7"><row name="first"/></widget></layout>)");
    const LayoutTemplate held("test/let_go#row");
    Layouts::loadScene("test/let_go")->destroy();
    // The scene is destroyed by now, and what the test itself still holds of the file is the row
    // template.
    Layouts::letGoOfUnused();

    EXPECT_TRUE(held == LayoutTemplate("test/let_go#row")) << "what a template held was let go";
    const Ref<SceneObject> again = Layouts::loadScene("test/let_go");
    EXPECT_EQ(again->asWidget()->width(), 7);
    EXPECT_EQ(again->get<Widget>("first").height(), 80);
    EXPECT_EQ(held.create<Widget>(*again)->height(), 80);
}

TEST_F(LayoutsTest, VariantsShowHideChangeAndRestore) {
    const auto root = load(R"(<layout>
      <template name="leaf" span="10"><widget width="$span"/></template>
      <node variants="Shut Open">
        <node name="lock" in="Shut"/>
        <leaf name="leaf" pos="1 2" Open:x="50" Open:span="99"/>
      </node></layout>)");
    StateLayout& states = *root->component<StateLayout>();
    Widget& leaf = root->get<Widget>("leaf");

    states.setState(DoorState::Open);
    EXPECT_TRUE(root->get("lock").isActive()) << "a state waits for the first frame";
    runFrames();
    EXPECT_FALSE(root->get("lock").isActive());
    // Open:x replaces x alone, so y stays 2 from pos. The width below changes through the
    // template's parameter, which may vary by state too.
    EXPECT_EQ(leaf.position(), (Vec2{50, 2}));
    EXPECT_EQ(leaf.width(), 99);

    // After the first frame a state applies at once: no frame runs before the checks.
    states.setState("Shut");
    EXPECT_TRUE(root->get("lock").isActive());
    EXPECT_EQ(leaf.position(), (Vec2{1, 2}));
    EXPECT_EQ(leaf.width(), 10);

    states.setState("Ajar");
    // Asking twice for an unknown state logs one error, and the state before it stays, so the lock
    // still shows as in Shut.
    states.setState("Ajar");
    EXPECT_THAT(takeErrors(),
                testing::ElementsAre(testing::StartsWith("Missing layout state Ajar")));
    EXPECT_TRUE(root->get("lock").isActive());
}

TEST_F(LayoutsTest, AStateAppliedBeforeTheFirstFrameKeepsWhatChangedAfterIt) {
    const auto root = load(R"(<layout>
      <node variants="Plain Festive">
        <label name="message" text="Hello" Festive:text="Merry Christmas"/>
      </node></layout>)");
    StateLayout& states = *root->component<StateLayout>();
    Label& message = root->get<Label>("message");

    states.setState("Festive");
    states.flush();
    EXPECT_EQ(message.text(), "Merry Christmas");
    message.setText("A prize for five gifts");
    // The first frame must not apply Festive a second time, or its text would overwrite the newer
    // one.
    runFrames();
    EXPECT_EQ(message.text(), "A prize for five gifts");
}

} // namespace

/*
 * Runs a tab switcher with real clicks and compares the order in which pages show, hide and the
 * current tab is announced. Pages write "+" and "-" with their tab id into a shared string, and a
 * subscriber adds "=". Frames must run after loading before the switcher is ready for clicks and
 * locks.
 */
#include "app/widgets/tab_button.h"
#include "support/screen_test.h"

namespace {

// Shared by the pages the layout creates, so the fixture clears it before each test.
std::string trace;

class TracingTab : public PopUpTab {
    void setDepth(int) override {}
    void onShow() override { trace += "+" + std::to_string(tabId()); }
    void onHide() override { trace += "-" + std::to_string(tabId()); }
};
REGISTER_COMPONENT(TracingTab);

class TabSwitcherTest : public ScreenTest {
protected:
    TabSwitcherTest() { trace.clear(); }

    static std::string takeTrace() { return std::exchange(trace, {}); }
    void click(const char* name) { tap(root->get<Widget>(name)); }
    std::string look(const char* name) { return root->get<StateLayout>(name).activeState(); }

    // Tab c has no page, and d is not in the tabs list, so it takes no part until it is added.
    Ref<SceneObject> root = load(R"(<layout>
      <template name="testTab">
        <button with="GGButton TabButton" variants="Normal Selected" size="100"/>
      </template>
      <row with="TabSwitcher" tabs="a: pageA; b: pageB; c:" currentTab="1">
        <testTab name="a"/><testTab name="b"/><testTab name="c"/><testTab name="d"/>
        <node name="pageA" with="TracingTab"/><node name="pageB" with="TracingTab"/>
        <node name="pageD" with="TracingTab"/>
      </row></layout>)");
    TabSwitcher& switcher = *root->component<TabSwitcher>();
};

TEST_F(TabSwitcherTest, ClicksMoveTheOneShownPage) {
    switcher.init();
    runFrames();
    EXPECT_EQ(takeTrace(), "+1-0");
    switcher.currentTab().subscribe(
        switcher, [](int id) { trace += "=" + std::to_string(id); }, SKIP_INITIAL);

    click("b");
    // Ids run from 0 to 2 here. An unknown id is ignored, as is a click on the current tab.
    switcher.switchToTab(3);
    EXPECT_EQ(takeTrace(), "");
    click("a");
    click("c");
    // The old page hides before the new one shows, and the subject follows last. Going to c writes
    // no "+" because it has no page.
    EXPECT_EQ(takeTrace(), "-1+0=0-0=2");
    EXPECT_EQ(look("a"), "Normal");
    EXPECT_EQ(look("c"), "Selected");

    switcher.addTab(&root->get<PopUpTab>("pageD"), root->get<TabButton>("d"));
    click("d");
    // The "-3" comes from adding the tab, which hides its page. Leaving c writes nothing.
    EXPECT_EQ(takeTrace(), "-3+3=3");
}

TEST_F(TabSwitcherTest, ALockHoldsUntilShortlyAfterItsContextEnds) {
    ManualSubjectContext context;
    // Before the first frame no lock is given, so it is requested again after the frames.
    EXPECT_FALSE(switcher.lockSwitch(context));
    runFrames();
    switcher.lockSwitch(context);
    context.unsubscribeAll();
    // The context has ended, but the lock lingers for a moment, so a click in the same instant is
    // still ignored.
    click("a");
    EXPECT_EQ(switcher.currentTab().value(), 1);
    runFor(0.25);
    click("a");
    EXPECT_EQ(switcher.currentTab().value(), 0);
}

} // namespace

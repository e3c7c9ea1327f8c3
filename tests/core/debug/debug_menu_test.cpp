/*
 * Drives the debug menu as a finger would: a test names a text on the screen, tap finds the
 * control that shows it, and the press and release go through whole engine frames. SamplePanel
 * stands in for a real panel and is shared between the test and the menu, so a test can read what
 * a control wrote or switch the panel off under the menu.
 */
#include "core/debug/game_test_device.h"
#include "platform/device/application.h"
#include "platform/device/engine.h"
#include "platform/device/immediate_gui.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "support/game_test.h"

#include <algorithm>

namespace {

class SamplePanel : public UGameTestWidget {
public:
    std::string getName() const override { return "Sample"; }
    bool isActive() const override { return isOffered; }
    void drawWidget() override {
        sound = Toggle("Sound", sound);
        // A dash in an option splits it into nested levels, so "a-c" is reached by tapping "a" and
        // then "c", while the callback still receives the whole "a-c".
        DropdownFormatted("Item", item, {"a-b", "a-c"},
                          weakly(this, [this](const std::string& chosen) { item = chosen; }), true);
        number = IntField("Number", number);
        if (Button("Throw")) {
            throw std::runtime_error("thrown");
        }
    }

    bool isOffered = true;
    bool sound = false;
    std::string item;
    int number = 12;
};

class DebugMenuTest : public GameTest {
protected:
    DebugMenuTest() {
        Screen::setSize({540, 960});
        Stage::createObject("menu")->addComponent<UGameTestDeviceUi>(
            std::vector<Ref<UGameTestWidget>>{panel});
        settle();
    }
    ~DebugMenuTest() override { ImmediateGui::shutDown(); }

    // The input belongs to the first frame alone. The three that follow let its effects reach the
    // controls that shows and tap look at.
    static void settle(const std::vector<InputEvent>& input = {}) {
        Engine::runFrame(0.5, input);
        for (int frame = 0; frame < 3; ++frame) {
            Engine::runFrame(0.5);
        }
    }
    static bool shows(std::string_view text) {
        return std::ranges::count(ImmediateGui::shownControls(), text,
                                  &ImmediateGui::ShownControl::text) > 0;
    }
    // The assertion leaves just this function, so after a missing text the test itself runs on. Of
    // several controls with the same text the first is tapped.
    static void tap(std::string_view text) {
        ASSERT_TRUE(shows(text)) << text;
        const Vec2 place = std::ranges::find(ImmediateGui::shownControls(), text,
                                             &ImmediateGui::ShownControl::text)
                               ->rect.center();
        settle({{InputEvent::Type::Press, place}, {InputEvent::Type::Release, place}});
    }
    static void openPanel() {
        for (const char* text : {"Test", "--Not Selected--", "Sample"}) {
            tap(text);
        }
    }

    // Members are built before the constructor's body runs, so the panel exists when the menu is
    // given it.
    Ref<SamplePanel> panel = makeRef<SamplePanel>();
};

TEST_F(DebugMenuTest, TheWindowBlocksTheGameAndItsButtonHidesUntilFocusReturns) {
    tap("Test");
    EXPECT_TRUE(UiRoot::isInputIgnored());
    tap("Hide me");
    EXPECT_FALSE(UiRoot::isInputIgnored());
    EXPECT_FALSE(shows("Test"));

    Application::focusGained().emit();
    settle();
    EXPECT_TRUE(shows("Test"));
}

TEST_F(DebugMenuTest, ControlsReportWhatWasChosen) {
    openPanel();
    tap("Sound (Deactivated)");
    EXPECT_TRUE(panel->sound);

    for (const char* text : {"===", "a", "c"}) {
        tap(text);
    }
    EXPECT_EQ(panel->item, "a-c");
    tap("a/c");
    tap("===");
    EXPECT_EQ(panel->item, "a-c");

    // The field is found by its present value. Typing 3 after 12 gives 123, and the letter is then
    // ignored.
    tap("12");
    settle({{.type = InputEvent::Type::Text, .text = "3"}});
    settle({{.type = InputEvent::Type::Text, .text = "x"}});
    EXPECT_EQ(panel->number, 123);
}

TEST_F(DebugMenuTest, APanelThatThrowsIsLoggedAndOneThatTurnsInactiveGoes) {
    openPanel();
    tap("Throw");
    // A single error, although the tap runs four frames: the throw comes from the press of the
    // button and not from each drawing.
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"thrown"});
    EXPECT_TRUE(shows("Throw"));

    panel->isOffered = false;
    settle();
    EXPECT_FALSE(shows("Throw"));
    EXPECT_TRUE(shows("--Not Selected--"));
}

} // namespace

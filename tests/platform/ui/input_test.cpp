/*
 * Feeds taps, drags, typed text and single press, move, release and cancel events to small layouts
 * and checks how the widgets respond. Most tests load through a helper that makes each button
 * append its name to one string, which therefore shows the order and the number of clicks.
 * Positions count from the middle of the screen.
 */
#include "platform/ui/camera.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

namespace {

using Type = InputEvent::Type;

class InputTest : public ScreenTest {
protected:
    /// Loads a layout whose widgets write their names into `clicks`.
    Ref<SceneObject> loadListening(std::string xml) {
        const Ref<SceneObject> root = load(std::move(xml));
        for (Widget* widget : root->findAll<Widget>()) {
            if (widget->component<Button>()) {
                widget->clicked.add(widget, [this, widget] { clicks += widget->name(); });
            }
        }
        return root;
    }

    // The Ref to the root ends with the return statement, so the reference relies on the loaded
    // screen keeping its objects alive.
    ScrollView& loadList() {
        return *loadListening(R"(<scroll size="400"><column>
            <button name="a" size="400 300"/><button name="b" size="400 300"/>
            <button name="c" size="400 300"/></column></scroll>)")
                    ->component<ScrollView>();
    }

    std::string clicks;
};

TEST_F(InputTest, TheTopmostWidgetThatAcceptsInputIsClicked) {
    const auto root = loadListening(R"(<panel><button name="top" size="100" depth="1"/>
                                              <button name="under" size="100"/></panel>)");
    Button& top = root->get<Button>("top");
    tap({0, 0});
    top.setEnabled(false);
    tap({0, 0});
    top.setEnabled(true);
    top.setInputEnabled(false);
    tap({0, 0});
    root->setAlpha(0);
    tap({0, 0});
    // Only the first tap reaches `top`; disabled or deaf to input, it lets the next two through to
    // `under`, and at alpha 0 the fourth hits nothing.
    EXPECT_EQ(clicks, "topunderunder");
}

TEST_F(InputTest, ATouchStaysWithItsWidgetAndClicksOnlyWhenItEndsThere) {
    const auto root = loadListening(R"(<panel><button name="a" size="100"/>
                                              <button name="b" size="100" x="300"/></panel>)");
    Button& a = root->get<Button>("a");
    Vec2 lastDrag;
    a.dragged.add(&a, [&](const Pointer& pointer) { lastDrag = pointer.position; });
    drag({0, 0}, {300, 0});
    EXPECT_EQ(lastDrag, (Vec2{300, 0}));

    send(Type::Press);
    EXPECT_EQ(a.state(), Button::State::Pressed);
    send(Type::Cancel);
    EXPECT_EQ(a.state(), Button::State::Normal);
    EXPECT_EQ(clicks, "");

    tap({49, 49});
    EXPECT_EQ(clicks, "a") << "shrinking under the finger must not lose the click";

    // A button that flies away under a finger that stays put, as a pop-up's does while it flies
    // in, is still tapped; a finger that leaves it backs out of the press.
    send(Type::Press, {0, 0});
    a.setPosition({200, 0});
    send(Type::Release, {0, 0});
    EXPECT_EQ(clicks, "aa");
    send(Type::Press, {200, 0});
    send(Type::Move, {200, 200});
    send(Type::Release, {200, 200});
    EXPECT_EQ(clicks, "aa");
}

TEST_F(InputTest, TouchesPassThroughASpotlightAndFollowACamera) {
    const auto root = loadListening(R"(<panel>
        <camera name="camera"><button name="a" size="20" pos="100 0"/></camera>
        <panel clip="hole" size="200"><widget size="2000" touch="true"/></panel></panel>)");
    // The button spans 90 to 110 but the hole ends at 100, so at 105 the touch widget takes the
    // tap.
    tap({105, 0});
    EXPECT_EQ(clicks, "");

    Camera& camera = root->get<Camera>("camera");
    camera.setPosition({90, 0});
    camera.setOrthographicSize(0.5f);
    // The button's centre now shows at (100 - 90) / 0.5 = 20 and it spans 0 to 40. Without the
    // zoom it would end at 20 and the tap would miss.
    tap({35, 0});
    EXPECT_EQ(clicks, "a");
}

TEST_F(InputTest, ADragOnAButtonScrollsCoastsAndStopsAtTheEnd) {
    ScrollView& list = loadList();
    // Three buttons of 300 in a view of 400 leave 500 to scroll, from -250 to 250.
    EXPECT_EQ(list.scrollPosition(), (Vec2{0, -250}));
    tap({0, -300});
    EXPECT_EQ(clicks, "") << "what is clipped cannot be touched";

    drag({0, -50}, {0, 150});
    const float released = list.scrollPosition().y;
    runFrames(5);
    EXPECT_GT(list.scrollPosition().y, released);
    EXPECT_EQ(clicks, "");

    drag({0, -150}, {0, 900});
    runFor(2);
    EXPECT_EQ(list.scrollPosition(), (Vec2{0, 250}));
    tap({0, -100});
    EXPECT_EQ(clicks, "c");
}

TEST_F(InputTest, ASpringTellsWhetherItArrived) {
    ScrollView& list = loadList();
    EXPECT_TRUE(await(list.springTo({0, 100}, 8)));
    EXPECT_EQ(list.scrollPosition(), (Vec2{0, 100}));

    // A drag or the end of the view finishes the task with false, so whoever awaits it is not left
    // hanging.
    const Task<bool> dragged = list.springTo({0, -200}, 1);
    drag({0, 0}, {0, 100});
    EXPECT_FALSE(await(dragged));

    const Task<bool> destroyed = list.springTo({0, -200}, 1);
    list.destroy();
    EXPECT_FALSE(await(destroyed));
}

TEST_F(InputTest, AFieldTakesWholeCharactersUpToItsLimit) {
    const auto root = load(R"(<field size="300 60" maxLength="3"/>)");
    InputEvent typed;
    typed.type = Type::Text;
    typed.text = "Я\nнаш";
    UiRoot::handleInput(typed);
    EXPECT_EQ(root->component<TextField>()->text(), "");

    tap({0, 0});
    UiRoot::handleInput(typed);
    send(Type::Backspace);
    // The line break is dropped before the limit counts, which leaves "Яна", and Backspace takes
    // one whole letter, though each is two bytes long.
    EXPECT_EQ(root->component<TextField>()->text(), "Ян");
}

TEST_F(InputTest, VisibleWidgetsTellWhatCanBeTapped) {
    load(R"(<panel name="shop">
        <button name="buy" size="100"><label raw="Buy"/></button>
        <button name="covered" size="100" x="200"/><widget size="100" x="200" touch="true"/>
        <button name="away" size="100" x="5000"/></panel>)");
    std::string seen;
    for (const UiRoot::VisibleWidget& each : UiRoot::visibleWidgets()) {
        seen += each.path + ":" + each.text + (each.tappable ? "+ " : " ");
    }
    // An unnamed widget goes by the path of the named one around it: the label by shop/buy, the
    // touch widget by shop. What lies off the screen is left out.
    EXPECT_EQ(seen, "shop: shop/buy:+ shop/buy:Buy+ shop/covered: shop: ");
}

} // namespace

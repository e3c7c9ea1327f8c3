/*
 * Checks the helpers that scroll a view to a target, let other widgets drag it, and tween a
 * colour. A target position is the negated offset of the target, and the spring and the tween both
 * move the view there. Both run over time, so the tests await them before reading the position.
 */
#include "core/tween/tween_manager.h"
#include "framework/ui/color_multiply_effect.h"
#include "framework/ui/ui_kit_extensions.h"
#include "support/screen_test.h"

namespace {

using namespace UiKitExtensions;

class UiKitExtensionsTest : public ScreenTest {
protected:
    /// Five cards of 200 in a view of 400: it scrolls from 300 to -300.
    Ref<SceneObject> root = load(R"(<panel><scroll name="view" axis="x" size="400 100"><row>
        <widget size="200 100"/><widget size="200 100"/><widget name="middle" size="200 100"/>
        <widget size="200 100"/><widget name="last" size="200 100"/></row></scroll>
        <button name="outside" size="100" y="300"/></panel>)");
    ScrollView& view = root->get<ScrollView>("view");
};

TEST_F(UiKitExtensionsTest, TargetsAreRoundedToEvenAndKeptWithinTheContent) {
    view.setScrollPosition({0, 7});
    // Halves go to the even neighbour: 12.5 gives -12 and 13.5 gives -14. The y values of 7 and 40
    // vanish, as this view scrolls along x only.
    EXPECT_EQ(getTargetPosition(view, {12.5f, 40}, true), (Vec2{-12, 0}));
    EXPECT_EQ(getTargetPosition(view, {13.5f, 40}, true), (Vec2{-14, 0}));
    // The content ends at -300, so -450 is cut to that unless the last argument turns the limit
    // off.
    EXPECT_EQ(getTargetPosition(view, {450, 0}, true), (Vec2{-300, 0}));
    EXPECT_EQ(getTargetPosition(view, {450, 0}, false), (Vec2{-450, 0}));
}

TEST_F(UiKitExtensionsTest, SpringsAndTweensCentreATarget) {
    EXPECT_TRUE(await(smoothCenterOnAsync(view, root->get("last"), 8)));
    // Centring the last card would need -400, which lies beyond the end of the content.
    EXPECT_EQ(view.scrollX(), -300);
    await(UTweenManager::of(view).runActionAsync(
        view, tweenScrollHorizontalFor(0.3f, view, root->get("middle"))));
    EXPECT_EQ(view.scrollX(), 0);

    // The view is now wider than its 1000 of content, so there is nothing to scroll and the task
    // is complete without a frame.
    view.setWidth(2000);
    EXPECT_TRUE(smoothCenterOnAsync(view, root->get("last"), 8).isDone());
}

TEST_F(UiKitExtensionsTest, WidgetsOutsideAViewCanDragIt) {
    addDragScrollViewColliders(view, root->get("outside"), false);
    drag({0, 300}, {-300, 300});
    // The view starts at 300, and the drag begins on the button far above it. Only the added
    // collider can bring it this low.
    EXPECT_LT(view.scrollX(), 100);
}

TEST_F(UiKitExtensionsTest, AColourEffectIsTweenedAndTakenBack) {
    SpriteWidget& sprite = root->get<SpriteWidget>("outside");
    const Color before{1, 0, 0, 1};
    const Color bright{2, 2, 2, 1};
    sprite.setColorEffect(before);
    await(UTweenManager::of(*root).runActionAsync(
        sprite, ColorMultiplyEffect::ColorTo.createAction(0.2f, bright)));
    EXPECT_EQ(sprite.colorEffect(), bright);
    // Switching the effect off restores the colour set before the tween, not a neutral one.
    sprite.component<ColorMultiplyEffect>()->setComponentEnabled(false);
    EXPECT_EQ(sprite.colorEffect(), before);
}

} // namespace

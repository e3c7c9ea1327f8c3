/*
 * Loads single widgets from small pieces of layout and checks how they look and react: buttons,
 * timers, choices, sliding panels, and backgrounds and variants that follow the window's shape.
 * make() loads the layout, finds the wanted component in it and runs frames before handing it
 * over. The tests then tap it, let time pass or resize the screen, and compare texts, rectangles,
 * signals and held pictures.
 */
#include "app/animations/move_in_out_animation.h"
#include "app/backgrounds/combined_centered_background.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/check_boxes.h"
#include "app/widgets/locked_features.h"
#include "app/widgets/wide_window_variant.h"
#include "platform/device/application.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_root.h"
#include "support/scene_test.h"

namespace {

class LockedShop : public LockedFeatureButton {
public:
    bool isFeatureEnabled() const override { return true; }
    bool isFeatureActive() const override { return isOpen; }
    std::string featureName() const override { return "Shop"; }
    std::string featureRequirement() const override { return "Level 7"; }

    // Changing this alone does not update the button: the test calls refreshButtonLockOverlay()
    // after it.
    bool isOpen = false;
};
REGISTER_COMPONENT(LockedShop);

class AppWidgetsTest : public SceneTest {
protected:
    template <class T>
    T& make(const std::string& xml) {
        // The component must be somewhere in the given layout, as the result of the search is used
        // without a check.
        T& made = *load("<panel depth='100'>" + xml + "</panel>")->findInChildren<T>();
        runFrames();
        return made;
    }
};

TEST_F(AppWidgetsTest, PriceKeepsItsIconBesideItAndZeroIsFree) {
    auto& button = make<CandyButton>("<priceButton/>");
    // Taken before any price is set. Every later price must get this width back, also the one that
    // follows "Free", whose label is wider.
    const float priceWidth = button.label().width();
    // Also a price again after "Free", which needs no room for the icon.
    for (const int price : {5, 1200, 0, 123'456'789}) {
        button.setCoinsQuantity(price);
        if (price == 0) {
            continue;
        }
        const Rect text = Rect::around(button.label().position(), button.label().printedSize());
        const Rect icon = button.rightIconPlace()->worldRect();
        // The icon stands to the left of the price: its right edge meets the left edge of the
        // printed text within 4 units, however long the number is, and it must not stick out of
        // the button.
        EXPECT_NEAR(icon.max.x, text.min.x, 4) << price;
        EXPECT_GT(icon.min.x, button.widget().worldRect().min.x) << price;
        EXPECT_EQ(button.label().width(), priceWidth) << price;
    }
    button.setCoinsQuantity(0);
    // A price of 0 keeps its own caption, so this text does not replace "Free".
    button.setButtonText("ignored");
    EXPECT_EQ(button.label().text(), "Free");
    EXPECT_NEAR(button.label().position().x, 0, 0.01);
    EXPECT_FALSE(button.rightIconPlace()->isActive());
    // A caption takes the width that buttons give their captions.
    EXPECT_NEAR(button.label().width(), 0.84f * button.widget().width(), 0.5);
}

TEST_F(AppWidgetsTest, TimerSignalsOnceForEachStartAndCatchesUpWhenShown) {
    auto& timer = make<BackwardTimer>("<timer/>");
    int timeUps = 0;
    int warnings = 0;
    timer.signalOnTimeUp.AddListener(nullptr, [&] { ++timeUps; });
    timer.signalAfterCustomTimeTillEnd.AddListener(nullptr, [&] { ++warnings; });
    const BackendTime end = BackendTime::Now() + 5000;
    // The warning is due 3 s before the end, that is 2 s after the start, so one has come by 3.5
    // s.
    timer.setCustomSignalTime(3000);
    timer.startTimer(end);
    EXPECT_EQ(timer.timerLabel().text(), "5s");
    runFor(3.5);
    EXPECT_EQ(warnings, 1);

    // While hidden the timer passes its end, at 5 s, without a signal. Shown and started again
    // with the same end, it makes up for the time-up once, but does not repeat the warning.
    timer.sceneObject().setActive(false);
    runFor(3);
    EXPECT_EQ(timeUps, 0);
    timer.sceneObject().setActive(true);
    timer.startTimer(end);
    runFor(2);
    EXPECT_EQ(timer.timerLabel().text(), "0s");
    EXPECT_EQ(timeUps, 1);

    timer.stopTimer();
    // The end lies about 3.5 s back by now. A new start signals the time-up within the call, as no
    // frame runs before the check.
    timer.startTimer(end);
    EXPECT_EQ(timeUps, 2);
    EXPECT_EQ(warnings, 1);
}

TEST_F(AppWidgetsTest, LockedButtonTogglesItsBubbleUntilItIsUnlocked) {
    auto& shop = make<LockedShop>(
        R"(<iconButton with="LockedShop"><lockOverlay/><lockBubble y="80"/></iconButton>)");
    const auto& bubble = *shop.sceneObject().findInChildren<LockedFeatureInfoWidget>();
    int clicks = 0;
    shop.signalOnClick.AddListener(nullptr, [&] { ++clicks; });

    tap(shop.button().widget());
    runFor(0.3);
    EXPECT_TRUE(bubble.isShown());
    tap(shop.sceneObject().get<Widget>("bubbleButton"));
    EXPECT_FALSE(bubble.isShown());

    shop.isOpen = true;
    shop.refreshButtonLockOverlay();
    tap(shop.button().widget());
    EXPECT_FALSE(bubble.isShown() || shop.sceneObject().get("lockOverlay").isActive());
    // The tap on the locked button and the one on the open button both count as clicks; the tap on
    // the bubble does not.
    EXPECT_EQ(clicks, 2);
}

TEST_F(AppWidgetsTest, GroupKeepsOneChoiceChecked) {
    auto& group =
        make<CheckboxGroup>(R"(<column with="CheckboxGroup"><choice/><choice/></column>)");
    const auto boxes = group.sceneObject().findAll<ButtonCheckbox>();
    // The group checks its first choice by itself. Positions count from 0, so the second box is
    // number 1.
    EXPECT_TRUE(boxes[0]->isChecked());
    tap(*boxes[1]->sceneObject().asWidget());
    EXPECT_EQ(group.checkedButton(), 1);
    EXPECT_FALSE(boxes[0]->isChecked());
}

TEST_F(AppWidgetsTest, SlidingPanelStaysUntilItsLastRequestEnds) {
    auto& panel =
        make<MoveInOutAnimation>(R"(<card with="MoveInOutAnimation" backDestination="900 0"/>)");
    panel.startAnimation();
    runFor(0.7);
    // Comes 0.7 s after the first request. At 1.8 s the panel is still in place, though a single
    // request is over by then, as the last checks show: 1.8 s after the second one the panel has
    // gone to its back destination and is switched off.
    panel.startAnimation();
    runFor(1.1);
    EXPECT_EQ(panel.sceneObject().position(), Vec2());
    runFor(0.7);
    EXPECT_EQ(panel.sceneObject().position(), (Vec2{900, 0}));
    EXPECT_FALSE(panel.sceneObject().isActive());
}

TEST_F(AppWidgetsTest, BackgroundGoesOnInItsMirrorImageOnAWideScreen) {
    auto& background = make<CombinedCenteredBackground>("<centeredBackground/>");
    const auto& left = background.sceneObject().get<SpriteWidget>("leftSide");
    const auto& right = background.sceneObject().get<SpriteWidget>("rightSide");
    const Widget& fill = background.sceneObject().get<Widget>("fillPicture");
    const SpriteWidget& picture = background.foregroundWidget();
    // The picture is 20 units taller than the screen, and in a narrow window it needs neither
    // sides nor fill.
    EXPECT_EQ(picture.height(), UiRoot::size().y + 20);
    EXPECT_FALSE(left.isActive());
    EXPECT_FALSE(fill.isActive());

    // Each side meets the picture under its fading edge, and the three cover the screen.
    Screen::setSize({1200, 900});
    runFrames();
    ASSERT_TRUE(left.isActive() && right.isActive());
    EXPECT_TRUE(left.flipX() && right.flipX());
    EXPECT_EQ(left.size(), picture.size());
    // The sides are as wide as the picture and lie over its soft edges, so together the three
    // reach 3 widths less 2 overlaps. Without the overlap the fading edges would show a gap.
    const float overlap = CombinedCenteredBackground::SOFTNESS_WIDTH;
    EXPECT_NEAR(right.worldRect().min.x, picture.worldRect().max.x - overlap, 1);
    EXPECT_NEAR(left.worldRect().max.x, picture.worldRect().min.x + overlap, 1);
    EXPECT_LE(left.worldRect().min.x, UiRoot::screenRect().min.x);
    EXPECT_FALSE(fill.isActive());

    // Wider than all three, the veiled copy fills what is left.
    Screen::setSize({3200, 400});
    runFrames();
    // At 8 to 1 the three no longer reach the screen's edges, so the fill comes on, 20 units wider
    // than the screen.
    EXPECT_TRUE(fill.isActive());
    EXPECT_NEAR(fill.width(), UiRoot::size().x + 20, 1);
}

// A scene with surroundings of its own shows them as they are, and no mirror image of itself.
TEST_F(AppWidgetsTest, BackgroundStandsInItsSurroundingsOnAWideScreen) {
    auto& background = make<CombinedCenteredBackground>("<centeredBackground/>");
    const auto& left = background.sceneObject().get<SpriteWidget>("leftSide");
    const auto& fill = background.sceneObject().get<SpriteWidget>("fillPicture");
    background.setBackground(Sprite::get("board/wall_boutique"),
                             CombinedCenteredBackground::Style::Normal,
                             Sprite::get("board/surroundings_boutique"));
    // In a narrow window the surroundings are not needed and stay off.
    EXPECT_FALSE(fill.isActive());

    Screen::setSize({1200, 900});
    runFrames();
    EXPECT_TRUE(background.foregroundWidget().isActive());
    EXPECT_EQ(background.foregroundWidget().sprite()->name(), "board/wall_boutique");
    EXPECT_FALSE(left.isActive());
    // The widget that otherwise shows the veiled copy now shows the surroundings, in the default
    // colour and at least as large as the screen.
    ASSERT_TRUE(fill.isActive());
    EXPECT_EQ(fill.sprite()->name(), "board/surroundings_boutique");
    EXPECT_EQ(fill.color(), Color{});
    EXPECT_GE(fill.width(), UiRoot::size().x);
    EXPECT_GE(fill.height(), UiRoot::size().y);

    // Another picture without surroundings goes back to its mirror image and the veiled fill.
    background.setBackground(Sprite::get("ui/background"));
    // No frame runs after the call, so setBackground() has to rearrange the sides and the fill
    // itself.
    EXPECT_TRUE(left.isActive());
    EXPECT_EQ(fill.sprite()->name(), "ui/background");
}

// The layout's picture stands in until the scene gives its own, and then its texture goes; those
// given later stay a while, as the map gives each room's surroundings in turn.
TEST_F(AppWidgetsTest, BackgroundLetsGoOfTheLayoutsPictureOnceGivenItsOwn) {
    auto& background = make<CombinedCenteredBackground>("<centeredBackground/>");
    // Keeps the sprite at hand after the widget has let go of it, so that its picture can still be
    // asked about.
    const Ref<Sprite> layouts = background.foregroundWidget().sprite();
    const Vec2 windowSize{270, 480};
    Canvas window(Canvas::LatePictures::LeftOut);
    // Draws the window, runs frames and begins a new atlas frame, so that the answer reflects what
    // the last drawing used. The size is converted to window pixels because pictureFor() chooses
    // by the size at which the picture is drawn.
    const auto isHeld = [&](const Ref<Sprite>& sprite) {
        window.begin(windowSize);
        UiRoot::draw(window);
        Renderer::drawToImage(window);
        runFrames();
        Atlas::instance().beginFrame(windowSize);
        const Vec2 pixels =
            background.foregroundWidget().size() * (windowSize.x / UiRoot::size().x);
        return sprite->pictureFor(pixels).isHeld();
    };
    ASSERT_TRUE(isHeld(layouts));

    const Ref<Sprite> room = Sprite::get("board/wall_boutique");
    background.setBackground(room);
    EXPECT_FALSE(isHeld(layouts));
    ASSERT_TRUE(isHeld(room));
    background.setBackground(layouts);
    // Only the layout's own picture goes at once. The room's stays held after it has been
    // replaced, as it may be wanted again soon.
    EXPECT_TRUE(isHeld(room));
}

// A window of 9:16 or taller is a phone's; a tablet's or a desktop's shows more than the column.
TEST_F(AppWidgetsTest, WideWindowVariantFollowsTheWindowsShape) {
    auto& variant = make<WideWindowVariant>(
        R"(<widget with="WideWindowVariant" variants="Narrow Wide" anchorTo="column" left="0"
                   right="0" Wide:anchorTo="safe" Wide:left="-60" Wide:right="-60"/>)");
    const auto& strip = *variant.sceneObject().asWidget();
    const auto& states = *variant.sceneObject().component<StateLayout>();
    // 540 by 960 is exactly 9:16, or 0.5625, and still counts as narrow, while 768 by 1024 is 0.75
    // and counts as wide. The first size comes again at the end to check the way back from wide.
    const struct {
        Vec2 screen;
        bool isWide;
    } cases[] = {{{540, 960}, false},
                 {{1080, 2340}, false},
                 {{1920, 1080}, true},
                 {{768, 1024}, true},
                 {{540, 960}, false}};
    for (const auto& each : cases) {
        Screen::setSize(each.screen);
        runFrames();
        const std::string screen = fmt::format("{}x{}", each.screen.x, each.screen.y);
        EXPECT_EQ(WideWindowVariant::isWide(), each.isWide) << screen;
        EXPECT_EQ(states.activeState(), each.isWide ? "Wide" : "Narrow") << screen;
        // The wide state anchors the strip to the safe area with margins of -60, so it reaches 60
        // units beyond it on both sides. The narrow state keeps to the column's edges.
        const Rect expected = each.isWide ? UiRoot::safeRect() : UiRoot::columnRect();
        EXPECT_NEAR(strip.worldRect().min.x, expected.min.x - (each.isWide ? 60 : 0), 1) << screen;
        EXPECT_NEAR(strip.worldRect().max.x, expected.max.x + (each.isWide ? 60 : 0), 1) << screen;
    }
}

} // namespace

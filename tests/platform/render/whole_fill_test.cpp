/*
 * Draws small scenes on a canvas of 120 by 200 and asks wholeFillAt about one quad of each: does
 * it paint one flat colour over every pixel? The table sets fills that qualify beside near misses,
 * such as a turned or clipped one, and a last scene checks the colour handed back. Quads are named
 * by their index in drawing order, counted from 0 after each begin.
 */
#include "platform/render/whole_fill.h"

#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

constexpr Vec2 SCREEN{120, 200};
constexpr Rect ALL{{0, 0}, SCREEN};
constexpr Color DIM{0, 0, 0, 0.6f};

class WholeFillTest : public GameTest {
protected:
    Canvas canvas;
};

TEST_F(WholeFillTest, OnlyAnUprightUnclippedPlainFillOverEveryPixelIsOne) {
    const Ref<Sprite> picture = Sprite::fromImage("picture", Image(4, 4));
    struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
        uint32_t quad;
        bool isFill;
    };
    const Case cases[] = {
        {"a dim over a scene",
         [](Canvas& c) {
             c.fill({}, {{10, 10}, {50, 50}}, Color::fromRgb(0x336699));
             // From (-5, -5) to (125, 205): reaching past the screen is no hindrance.
             c.fill({}, {{-5, -5}, SCREEN + Vec2{5, 5}}, DIM);
         },
         1, true},
        {"the scene under it",
         [](Canvas& c) {
             c.fill({}, {{10, 10}, {50, 50}}, Color::fromRgb(0x336699));
             c.fill({}, ALL, DIM);
         },
         0, false},
        {"a card over two dims",
         [](Canvas& c) {
             c.fill({}, ALL, DIM);
             c.fill({}, ALL, DIM);
             c.fill({}, {{20, 20}, {100, 180}}, Color::fromRgb(0xFFEECC));
         },
         2, false},
        {"a fill short of a side", [](Canvas& c) { c.fill({}, {{0, 0}, {119, 200}}, DIM); }, 0,
         false},
        {"a turned fill that covers all",
         [](Canvas& c) {
             // The screen's corners lie about 117 from (60, 100), so this square covers them at
             // whatever angle, and the turn alone rules it out.
             c.fill(Affine::from({60, 100}, 0.3f), Rect::around({}, {400, 400}), DIM);
         },
         0, false},
        {"a fill in a clip",
         [](Canvas& c) {
             c.pushClip({}, {{0, 0}, {100, 200}});
             c.fill({}, ALL, DIM);
             c.popClip();
         },
         0, false},
        {"a fill in a soft clip wider than the screen, which fades at the screen's edges",
         [](Canvas& c) {
             // Reaches past the screen on each side, like the hard clip below that passes; only
             // the softness differs.
             c.pushClip({}, Rect::around({60, 100}, {140, 220}), {8, 8});
             c.fill({}, ALL, DIM);
             c.popClip();
         },
         0, false},
        {"a fill in a hard clip wider than the screen",
         [](Canvas& c) {
             c.pushClip({}, Rect::around({60, 100}, {140, 220}));
             c.fill({}, ALL, DIM);
             c.popClip();
         },
         0, true},
        {"a picture over all", [&](Canvas& c) { c.drawSprite(*picture, {}, ALL); }, 0, false},
        {"a fill in greys",
         [](Canvas& c) {
             Paint grey(DIM);
             grey.saturation = 0;
             c.drawSprite(Sprite::white(), {}, ALL, grey);
         },
         0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        canvas.begin(SCREEN);
        test.draw(canvas);
        EXPECT_EQ(wholeFillAt(canvas, test.quad).has_value(), test.isFill);
    }

    canvas.begin(SCREEN);
    // The alpha of 0.5 halves the other channels: 0.5, 0.25 and 1 come back as 0.25, 0.125 and
    // 0.5.
    canvas.fill({}, ALL, Color{0.5f, 0.25f, 1, 0.5f});
    const std::optional<Color> color = wholeFillAt(canvas, 0);
    // Ends the test if there is no colour, as the lines below read through the optional.
    ASSERT_TRUE(color);
    // Premultiplied, as the program draws it.
    EXPECT_NEAR(color->r, 0.25f, 1e-3);
    EXPECT_NEAR(color->g, 0.125f, 1e-3);
    EXPECT_NEAR(color->b, 0.5f, 1e-3);
    EXPECT_NEAR(color->a, 0.5f, 1e-3);
}

} // namespace

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

constexpr Vec2 SCREEN{200, 300};
constexpr Color BACKDROP = Color::fromRgb(0x336699);
constexpr Color INK = Color::fromRgb(0xFFEECC);

/// What a frame of the map holds, with what may change in it: a backdrop, two countdowns far
/// apart, each a row of glyphs on a plate, two sparkles in opposite corners with a badge that stays
/// drawn between them and a twinkle that may come beside the first, a button that half covers the
/// second countdown, two glows that overlap at a corner, and a dim that may lie over it all.
struct Scene {
    std::string first = "1:59";
    Vec2 sparkles;
    bool twinkles = false;
    std::string second = "12:00";
    Vec2 scroll;
    Color buttonColor = Color::fromRgb(0xCC3366);
    bool isButtonOnTop = true;
    bool isClipped = false;
    /// Cuts the clip into strips along its edges and what it shows whole between them.
    Vec2 clipSoftness;
    bool blurs = false;
    float dim = 0;
    float glow = 0;
    /// Where the card over the dim stands, from its place.
    Vec2 card;

    void drawOn(Canvas& canvas) const {
        canvas.begin(SCREEN);
        const Affine moved = Affine::from(scroll);
        canvas.fill(moved, {{0, 0}, SCREEN}, BACKDROP);
        if (blurs) {
            canvas.blurBehind(4);
        }
        drawCountdown(canvas, moved, {10, 250}, first);
        canvas.fill(moved, {Vec2{5, 5} + sparkles, Vec2{15, 15} + sparkles}, INK);
        if (twinkles) {
            canvas.fill(moved, {Vec2{5, 20} + sparkles, Vec2{15, 30} + sparkles}, INK);
        }
        canvas.fill(moved, {{20, 60}, {44, 84}}, Color::fromRgb(0x223344));
        canvas.fill(moved, {Vec2{185, 285} + sparkles, Vec2{195, 295} + sparkles}, INK);
        if (!isButtonOnTop) {
            drawButton(canvas, moved);
        }
        if (isClipped) {
            canvas.pushClip(moved, {{0, 0}, {150, 300}}, clipSoftness);
        }
        drawCountdown(canvas, moved, {120, 40}, second);
        if (isClipped) {
            canvas.popClip();
        }
        if (isButtonOnTop) {
            drawButton(canvas, moved);
        }
        if (glow > 0) {
            canvas.fill(moved, {{20, 120}, {120, 220}}, {1, 1, 1, glow});
            canvas.fill(moved, {{110, 210}, {170, 270}}, {1, 1, 0.5f, glow});
        }
        if (dim > 0) {
            canvas.fill({}, {{0, 0}, SCREEN}, {0, 0, 0, dim});
            canvas.fill(Affine::from(card), {{50, 100}, {150, 200}}, INK);
        }
    }

private:
    static void drawCountdown(Canvas& canvas, const Affine& at, Vec2 origin,
                              const std::string& text) {
        canvas.fill(at, {origin - Vec2{4, 4}, origin + Vec2{70, 20}}, Color::fromRgb(0x223344));
        for (size_t i = 0; i < text.size(); ++i) {
            // Each character its own glyph: its shape stands for its look.
            const float height = text[i] == ':' ? 6 : 8 + float(text[i] - '0');
            const Vec2 corner = origin + Vec2{float(i) * 12, 0};
            canvas.fill(at, {corner, corner + Vec2{9, height}}, INK);
        }
    }

    void drawButton(Canvas& canvas, const Affine& at) const {
        canvas.fill(at, {{140, 30}, {190, 70}}, buttonColor);
    }
};

class CanvasChangesTest : public GameTest {
protected:
    std::vector<Rect> changesBetween(const Scene& before, const Scene& now) {
        before.drawOn(shown);
        now.drawOn(next);
        return next.changesFrom(shown);
    }

    Canvas shown;
    Canvas next;
};

float areaOf(const std::vector<Rect>& boxes) {
    float area = 0;
    for (const Rect& box : boxes) {
        area += box.width() * box.height();
    }
    return area;
}

bool covers(const std::vector<Rect>& boxes, const Rect& wanted) {
    return std::ranges::any_of(boxes,
                               [&](const Rect& box) { return box.intersected(wanted) == wanted; });
}

TEST_F(CanvasChangesTest, AChangeIsBoundedByTheQuadsThatDifferAndASpreadOneIsTheWholeScreen) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::vector<Rect> covered;
        float mostArea;
    };
    const std::vector<Case> cases{
        {"nothing", [](Scene&) {}, {}, 0},
        {"a glyph", [](Scene& scene) { scene.first = "1:58"; }, {{{46, 250}, {55, 266}}}, 12 * 20},
        {"a glyph fewer",
         [](Scene& scene) { scene.second = "9:59"; },
         {{{120, 40}, {176, 57}}},
         60 * 20},
        {"both countdowns",
         [](Scene& scene) {
             scene.first = "1:58";
             scene.second = "11:59";
         },
         {{{46, 250}, {55, 266}}, {{132, 40}, {176, 57}}},
         12 * 20 + 48 * 20},
        {"two sparkles far apart, and not the badge that stays between them",
         [](Scene& scene) { scene.sparkles = {1, 1}; },
         {{{5, 5}, {16, 16}}, {{185, 285}, {196, 296}}},
         2 * 14 * 14},
        {"a twinkle that comes as the sparkles move, and not the badge",
         [](Scene& scene) {
             scene.sparkles = {1, 1};
             scene.twinkles = true;
         },
         {{{5, 5}, {16, 16}}, {{6, 21}, {16, 31}}, {{185, 285}, {196, 296}}},
         3 * 14 * 14},
        {"a colour under others",
         [](Scene& scene) { scene.buttonColor = Color::fromRgb(0x33CC66); },
         {{{140, 30}, {190, 70}}},
         60 * 50},
        {"the drawing order",
         [](Scene& scene) { scene.isButtonOnTop = false; },
         {{{140, 30}, {190, 70}}},
         52 * 42},
        {"a clip", [](Scene& scene) { scene.isClipped = true; }, {{{116, 36}, {150, 60}}}, 76 * 26},
        {"two glows that overlap at a corner, each in a box of its own",
         [](Scene& scene) { scene.glow = 0.5f; },
         {{{20, 120}, {120, 220}}, {{110, 210}, {170, 270}}},
         102 * 102 + 62 * 62},
        {"everything moved",
         [](Scene& scene) { scene.scroll = {0, 3}; },
         {{{0, 0}, SCREEN}},
         SCREEN.x * SCREEN.y},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Scene now;
        test.change(now);
        const std::vector<Rect> changes = changesBetween(Scene(), now);
        EXPECT_EQ(changes.empty(), test.covered.empty());
        for (const Rect& box : test.covered) {
            EXPECT_TRUE(covers(changes, box)) << box.min.x << " " << box.min.y;
        }
        EXPECT_LE(areaOf(changes), test.mostArea);
    }
    Scene later;
    later.first = "1:58";
    later.second = "11:59";
    EXPECT_EQ(changesBetween(Scene(), later).size(), 2u) << "two changes far apart";

    Scene blurred;
    blurred.blurs = true;
    Scene blurredLater = blurred;
    blurredLater.first = "1:58";
    EXPECT_EQ(changesBetween(blurred, blurredLater), std::vector{next.area()})
        << "a blur spreads a change";
    EXPECT_TRUE(changesBetween(blurred, blurred).empty());
}

TEST_F(CanvasChangesTest, DrawingTheChangesAloneShowsWhatDrawingAllWould) {
    const std::vector<std::function<void(Scene&)>> changes{
        [](Scene& scene) { scene.first = "1:00"; },
        [](Scene& scene) { scene.second = "9:59"; },
        [](Scene& scene) { scene.isButtonOnTop = false; },
        [](Scene& scene) { scene.isClipped = true; },
        // An animation over what stays, then a change under it.
        [](Scene& scene) { scene.sparkles = {2, -1}; },
        [](Scene& scene) { scene.sparkles = {3, -1}; },
        [](Scene& scene) { scene.sparkles = {4, 0}; },
        [](Scene& scene) { scene.sparkles = {5, 0}; },
        [](Scene& scene) { scene.first = "1:01"; },
        [](Scene& scene) { scene.sparkles = {6, 0}; },
        [](Scene& scene) { scene.sparkles = {7, 0}, scene.twinkles = true; },
        [](Scene& scene) { scene.sparkles = {6, 1}, scene.twinkles = false; },
        // A dim that comes over all of it, darkens, and a change under it.
        [](Scene& scene) { scene.dim = 0.2f; },
        [](Scene& scene) { scene.dim = 0.4f; },
        [](Scene& scene) { scene.dim = 0.5f; },
        [](Scene& scene) { scene.first = "1:02"; },
        [](Scene& scene) { scene.dim = 0.6f; },
        [](Scene& scene) { scene.dim = 0; },
        // Glows in boxes that overlap: they come in over the last frame, then pulse.
        [](Scene& scene) { scene.glow = 0.5f; },
        [](Scene& scene) { scene.glow = 0.6f; },
        [](Scene& scene) { scene.glow = 0.7f; },
        [](Scene& scene) { scene.first = "1:03"; },
        [](Scene& scene) { scene.glow = 0; },
        // An animation under a dim that fades in, with a card that slides in over both.
        [](Scene& scene) { scene.dim = 0.1f, scene.sparkles = {7, 1}, scene.card = {0, -90}; },
        [](Scene& scene) { scene.dim = 0.3f, scene.sparkles = {8, 1}, scene.card = {0, -40}; },
        [](Scene& scene) { scene.dim = 0.45f, scene.sparkles = {9, 1}, scene.card = {0, -10}; },
        [](Scene& scene) { scene.sparkles = {10, 2}, scene.card = {0, 3}; },
        [](Scene& scene) { scene.sparkles = {11, 2}, scene.card = {}; },
        [](Scene& scene) { scene.sparkles = {12, 2}; },
        [](Scene& scene) { scene.second = "9:58"; },
        [](Scene& scene) { scene.dim = 0.3f, scene.card = {0, -20}; },
        [](Scene& scene) { scene.dim = 0; },
        [](Scene& scene) { scene.buttonColor = {1, 1, 1, 0.5f}; },
        // A change under a soft clip's edge and inside it, where a box misses some of its strips.
        [](Scene& scene) { scene.clipSoftness = {12, 12}; },
        [](Scene& scene) { scene.second = "9:57"; },
        [](Scene& scene) { scene.scroll = {5, -2}; },
    };
    Scene before;
    before.drawOn(shown);
    Renderer::drawToWindow(shown, std::vector{shown.area()}, BACKDROP);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        Scene now = before;
        changes[i](now);
        now.drawOn(next);
        Renderer::drawToWindow(next, next.changesFrom(shown), BACKDROP);
        const Image drawnWhole = Renderer::drawToImage(next, BACKDROP);
        EXPECT_TRUE(Renderer::readWindowFrame().pixels == drawnWhole.pixels);
        std::swap(shown, next);
        before = now;
    }
}

TEST_F(CanvasChangesTest, ALatePictureRedrawsWhereItArrivesAndAnAtlasStartingOverRedrawsAll) {
    constexpr int SIDE = 24;
    constexpr Rect WHERE{{150, 250}, {150 + SIDE, 250 + SIDE}};
    // Its decoding waits until the first frame has gone without it, however fast the workers.
    std::promise<void> letDecode;
    const std::shared_future<void> decodes = letDecode.get_future().share();
    const auto late = makeRef<Sprite>("late", Vec2{SIDE, SIDE}, Picture(SIDE, SIDE, [decodes] {
                                          decodes.wait_for(std::chrono::seconds(10));
                                          Image image(SIDE, SIDE);
                                          std::ranges::fill(image.pixels, uint8_t(200));
                                          return image;
                                      }));
    Canvas window(Canvas::LatePictures::LeftOut);
    Canvas windowShown(Canvas::LatePictures::LeftOut);
    const auto drawFrame = [&](Canvas& canvas) {
        Scene().drawOn(canvas);
        canvas.drawSprite(*late, {}, WHERE);
    };
    // The scene around it is already on the screen, its pictures in the atlas: were they not,
    // they would come late with it, and the frame in which the first atlas takes its pages would
    // start it over and await them all.
    Scene().drawOn(windowShown);
    Renderer::drawToWindow(windowShown, std::vector{windowShown.area()}, BACKDROP);
    Atlas::instance().allowLateness();
    drawFrame(windowShown);
    Renderer::drawToWindow(windowShown, std::vector{windowShown.area()}, BACKDROP);
    ASSERT_TRUE(Atlas::instance().isCatchingUp());
    letDecode.set_value();

    std::vector<Rect> changes;
    for (int frame = 0; changes.empty(); ++frame) {
        ASSERT_LT(frame, 500) << "it never arrived";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        drawFrame(window);
        changes = window.changesFrom(windowShown);
        if (changes.empty()) {
            // As a frame that presents nothing does, while pictures are on their way.
            Renderer::sendPictures();
        }
    }
    EXPECT_TRUE(covers(changes, WHERE));
    EXPECT_LE(areaOf(changes), (SIDE + 2) * (SIDE + 2)) << "only where it arrived";
    Renderer::drawToWindow(window, changes, BACKDROP);
    EXPECT_TRUE(Renderer::readWindowFrame().pixels ==
                Renderer::drawToImage(window, BACKDROP).pixels);

    std::swap(window, windowShown);
    Atlas::instance().clear();
    drawFrame(window);
    EXPECT_EQ(window.changesFrom(windowShown), std::vector{window.area()})
        << "the same quads, now over pixels sent anew";
}

} // namespace

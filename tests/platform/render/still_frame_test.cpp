#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "support/game_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr Vec2 SCREEN{200, 300};
constexpr Color BACKDROP = Color::fromRgb(0x336699);
constexpr Color INK = Color::fromRgb(0xFFEECC);

/// A map of overlapping layers, partly clipped, with a wave that moves while it is drawn as it is,
/// a sparkle over it, and a dim with a card that may lie over it all.
struct Scene {
    float wave = 0;
    float sparkle = 0;
    float dim = 0;
    float card = 0;

    void drawWorld(Canvas& canvas) const {
        canvas.fill({}, {{0, 0}, SCREEN}, Color::fromRgb(0x446622));
        canvas.fill({}, {{20, 40}, {180, 200}}, {0.8f, 0.4f, 0.2f, 0.6f});
        canvas.pushClip({}, {{0, 0}, {120, 300}});
        canvas.fill({}, {{10 + wave, 100}, {190 + wave, 160}}, {0.2f, 0.3f, 0.9f, 0.5f});
        canvas.popClip();
    }

    void drawAbove(Canvas& canvas) const {
        canvas.fill({}, {{140 + sparkle, 250}, {160 + sparkle, 270}}, INK);
        if (dim > 0) {
            canvas.fill({}, {{0, 0}, SCREEN}, {0, 0, 0, dim});
            canvas.fill({}, {{50, 100 + card}, {150, 200 + card}}, INK);
        }
    }
};

/// Draws the scene with the world as it is, or, where there is a part taken from an earlier frame
/// that still shows what it did, with that part in its place.
void drawFrame(Canvas& canvas, const Scene& scene, std::optional<Canvas::Part>& still) {
    canvas.begin(SCREEN);
    canvas.fill({}, {{0, 0}, SCREEN}, BACKDROP);
    if (still && canvas.canShow(*still)) {
        canvas.addPart(*still);
    } else {
        const Canvas::Mark mark = canvas.mark();
        scene.drawWorld(canvas);
        if (still) {
            still = canvas.partSince(mark);
        }
    }
    scene.drawAbove(canvas);
}

class StillFrameTest : public GameTest {};

TEST_F(StillFrameTest, APartAddedAgainDrawsTheQuadsAndDrawCallsThatItWasTakenFrom) {
    const Scene scene{.wave = 3, .dim = 0.5f};
    Canvas live;
    live.begin(SCREEN);
    live.fill({}, {{0, 0}, SCREEN}, BACKDROP);
    const Canvas::Mark mark = live.mark();
    scene.drawWorld(live);
    const Canvas::Part part = live.partSince(mark);

    Canvas again;
    again.begin(SCREEN);
    again.fill({}, {{0, 0}, SCREEN}, BACKDROP);
    ASSERT_TRUE(again.canShow(part));
    again.addPart(part);
    EXPECT_EQ(again.stillQuads(), 4u) << "the backdrop and the world's three layers";
    EXPECT_TRUE(again.showsSameAs(live));
    EXPECT_EQ(again.batches().size(), live.batches().size())
        << "as one draw call where they joined";

    // The sparkle joins the backdrop's draw call, ahead of the clipped wave, in the frame drawn
    // live; after what shows still, it stays after it, so that the still frame never holds it.
    scene.drawAbove(live);
    scene.drawAbove(again);
    const auto cornerOf = [](const Canvas& canvas, size_t quad) {
        return Vec2{canvas.vertices()[4 * quad].x, canvas.vertices()[4 * quad].y};
    };
    const Vec2 sparkle{140, 250};
    EXPECT_EQ(cornerOf(live, 3), sparkle);
    EXPECT_EQ(cornerOf(again, 4), sparkle);

    Atlas::instance().clear();
    again.begin(SCREEN);
    EXPECT_FALSE(again.canShow(part)) << "its places are void once the atlas starts over";
}

TEST_F(StillFrameTest, FramesOverWhatShowsStillShowWhatDrawingThemWholeWould) {
    const std::vector<std::function<void(Scene&, std::optional<Canvas::Part>&)>> changes{
        [](Scene& scene, auto&) { scene.wave = 2; },
        // A pop-up comes: the world shows still from the frame in which it came.
        [](Scene& scene, auto& still) {
            scene.wave = 4, scene.dim = 0.1f, scene.card = -60, still.emplace();
        },
        [](Scene& scene, auto&) { scene.wave = 6, scene.dim = 0.2f, scene.card = -30; },
        [](Scene& scene, auto&) { scene.wave = 8, scene.dim = 0.3f, scene.card = -10; },
        [](Scene& scene, auto&) { scene.dim = 0.4f, scene.card = 0; },
        [](Scene& scene, auto&) { scene.sparkle = 5; },
        [](Scene& scene, auto&) { scene.sparkle = 10; },
        [](Scene& scene, auto&) { scene.dim = 0.5f, scene.sparkle = 12; },
        [](Scene& scene, auto&) { scene.card = 4; },
        // The atlas starts over: the world is drawn as it is and shows still again from there.
        [](Scene& scene, auto&) { scene.card = 6, Atlas::instance().clear(); },
        [](Scene& scene, auto&) { scene.card = 8; },
        [](Scene& scene, auto&) { scene.dim = 0.2f; },
        // It goes, and the world moves on.
        [](Scene& scene, auto& still) { scene.dim = 0, scene.wave = 10, still.reset(); },
        [](Scene& scene, auto&) { scene.wave = 12; },
    };
    Scene scene;
    std::optional<Canvas::Part> still;
    Canvas shown;
    Canvas next;
    drawFrame(shown, scene, still);
    Renderer::drawToWindow(shown, std::vector{shown.area()}, BACKDROP);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i](scene, still);
        drawFrame(next, scene, still);
        Renderer::drawToWindow(next, next.changesFrom(shown), BACKDROP);
        EXPECT_TRUE(Renderer::readWindowFrame().pixels ==
                    Renderer::drawToImage(next, BACKDROP).pixels);
        std::swap(shown, next);
    }
}

} // namespace

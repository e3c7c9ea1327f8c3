#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "support/game_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr Vec2 SCREEN{200, 300};
constexpr Rect ALL{{0, 0}, SCREEN};
constexpr Color BACKDROP = Color::fromRgb(0x336699);

/// A scene that breathes under wide layers, with a dim that comes over it and a card over the dim,
/// and at times a second dim and card over those, as a pop-up opening over another.
struct Scene {
    float breath = 0;
    float dim = 0;
    float card = 0;
    float secondDim = 0;
    Color layer{0.8f, 0.4f, 0.2f, 0.6f};

    void drawOn(Canvas& canvas) const {
        canvas.begin(SCREEN);
        canvas.fill({}, ALL, Color::fromRgb(0x446622));
        canvas.fill({}, Rect::around({60, 80}, Vec2{30, 30} + Vec2{breath, breath}),
                    {0.9f, 0.9f, 0.3f, 0.8f});
        // Short of the edges, so that none of them is a fill over the whole window.
        canvas.fill({}, {{2, 2}, {198, 250}}, layer);
        canvas.fill({}, {{4, 40}, {196, 298}}, {0.2f, 0.3f, 0.9f, 0.5f});
        canvas.pushClip({}, {{0, 0}, {150, 300}}, {6, 6});
        canvas.fill({}, {{1, 1}, {199, 299}}, {0.1f, 0.7f, 0.4f, 0.3f});
        canvas.popClip();
        if (dim > 0) {
            canvas.fill({}, ALL, {0, 0, 0, dim});
            canvas.fill({}, Rect::around({100, 150 + card}, {120, 160}), Color::fromRgb(0xFFEECC));
        }
        if (secondDim > 0) {
            canvas.fill({}, ALL, {0.1f, 0, 0.2f, secondDim});
            canvas.fill({}, Rect::around({100, 140}, {80, 90}), Color::fromRgb(0xCCEEFF));
        }
    }
};

class UnderFillTest : public GameTest {};

TEST_F(UnderFillTest, FramesOfADimOverWhatLiesUnderItShowWhatDrawingThemWholeWould) {
    const std::vector<std::function<void(Scene&)>> changes{
        [](Scene& scene) { scene.breath = 1; },
        [](Scene& scene) { scene.breath = 2; },
        // A pop-up comes in over the breathing scene, which goes on breathing under its dim.
        [](Scene& scene) { scene.breath = 3, scene.dim = 0.1f, scene.card = -80; },
        [](Scene& scene) { scene.breath = 4, scene.dim = 0.2f, scene.card = -40; },
        [](Scene& scene) { scene.breath = 5, scene.dim = 0.35f, scene.card = -15; },
        [](Scene& scene) { scene.dim = 0.5f, scene.card = -5; },
        [](Scene& scene) { scene.card = 0; },
        // A change under the dim that spreads wide, then one that does not.
        [](Scene& scene) { scene.layer = {0.5f, 0.4f, 0.7f, 0.6f}, scene.card = 1; },
        [](Scene& scene) { scene.breath = 2, scene.card = 2; },
        // A second pop-up over the first, whose dim fades out under it.
        [](Scene& scene) { scene.secondDim = 0.1f, scene.dim = 0.4f; },
        [](Scene& scene) { scene.secondDim = 0.3f, scene.dim = 0.2f, scene.breath = 3; },
        [](Scene& scene) { scene.secondDim = 0.4f, scene.dim = 0; },
        [](Scene& scene) { scene.secondDim = 0.45f; },
        // The atlas starts over under the dim.
        [](Scene& scene) { scene.secondDim = 0.5f, Atlas::instance().clear(); },
        [](Scene& scene) { scene.secondDim = 0.55f, scene.breath = 4; },
        [](Scene& scene) { scene.secondDim = 0; },
        [](Scene& scene) { scene.breath = 5; },
    };
    Scene scene;
    Canvas shown;
    Canvas next;
    scene.drawOn(shown);
    Renderer::drawToWindow(shown, std::vector{shown.area()}, BACKDROP);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i](scene);
        scene.drawOn(next);
        // Drawn whole, as a frame whose changes spread over the window is.
        Renderer::drawToWindow(next, std::vector{next.area()}, BACKDROP);
        EXPECT_TRUE(Renderer::readWindowFrame().pixels ==
                    Renderer::drawToImage(next, BACKDROP).pixels);
        std::swap(shown, next);
    }
}

} // namespace

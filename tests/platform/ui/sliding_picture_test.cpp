#include "platform/device/application.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "support/screen_test.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// A translucent picture whose colour runs across it, so that what lies under shows through and
/// a picture shown a pixel aside would not pass for it.
Ref<Sprite> makeSprite(int side, uint8_t red) {
    const auto paint = [=] {
        Image image(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const uint8_t alpha = uint8_t(120 + 135 * x / side);
                const uint8_t shade[] = {uint8_t(red * alpha / 255), uint8_t(y * alpha / side),
                                         uint8_t(90 * alpha / 255), alpha};
                std::ranges::copy(shade, image.pixel(x, y));
            }
        }
        return image;
    };
    return makeRef<Sprite>("test", Vec2{float(side), float(side)}, Picture(side, side, paint));
}

class SlidingPictureTest : public ScreenTest {
protected:
    SlidingPictureTest() {
        root = load(R"(<panel><sprite name="behind" size="1080 1920"/>
                              <widget name="card" size="600 700">
                                <sprite name="back" size="600 700"/>
                                <sprite name="face" size="300" top="40"/>
                                <sprite name="badge" size="120" right="-30" bottom="-30"/>
                              </widget></panel>)");
        setSprite("behind", 0);
        setSprite("back", 200);
        setSprite("face", 40);
        setSprite("badge", 255);
        runFrames();
    }

    void setSprite(const char* name, uint8_t red) {
        root->get<SpriteWidget>(name).setSprite(makeSprite(64, red));
    }

    Widget& card() { return root->get<Widget>("card"); }

    /// The frame as a window draws it, which leaves out the pictures on their way; again until
    /// they have all arrived.
    Image drawnInWindow() {
        Image image;
        for (int frame = 0; frame < 3; ++frame) {
            Canvas canvas(Canvas::LatePictures::LeftOut);
            canvas.begin(Screen::size());
            UiRoot::draw(canvas);
            windowQuads = canvas.vertices().size() / 4;
            image = Renderer::drawToImage(canvas);
        }
        return image;
    }

    /// The frame with every layer drawn, as a screenshot draws it.
    static Image drawnInLayers() {
        Canvas canvas;
        canvas.begin(Screen::size());
        UiRoot::draw(canvas);
        return Renderer::drawToImage(canvas);
    }

    /// The most that a channel of the window's frame differs from the layers'.
    int mostApart() {
        const Image window = drawnInWindow();
        const Image layers = drawnInLayers();
        int most = 0;
        for (size_t i = 0; i < window.pixels.size(); ++i) {
            most = std::max(most, std::abs(int(window.pixels[i]) - int(layers.pixels[i])));
        }
        return most;
    }

    Ref<SceneObject> root;
    size_t windowQuads = 0;
};

TEST_F(SlidingPictureTest, ACardShowsFromItsPictureAsItsLayersShowItAlongItsSlideAndAtRest) {
    const Vec2 rest = card().position();
    UiRoot::drawAsPicture(card());
    // From beyond the screen's edge, partly in sight, and back to rest; by whole pixels.
    for (const float x : {-1400.0f, -700.0f, -250.0f, 120.0f, 0.0f}) {
        card().setPosition(rest + Vec2{x, 0});
        runFrames(1);
        EXPECT_LE(mostApart(), 2) << "at " << x;
    }
    EXPECT_EQ(windowQuads, 2u) << "what lies behind, and the card as one picture";

    // What the card shows changes at rest, in a part of it and then all of it.
    setSprite("badge", 0);
    runFrames(1);
    EXPECT_LE(mostApart(), 2) << "a part drawn anew";
    card().setAlpha(0.5f);
    runFrames(1);
    EXPECT_LE(mostApart(), 2) << "all of it drawn anew";
}

TEST_F(SlidingPictureTest, ACardThatRestsBetweenPixelsIsDrawnInLayers) {
    UiRoot::drawAsPicture(card());
    card().setPosition(card().position() + Vec2{0.5f, 0});
    runFrames(1);
    drawnInWindow();
    EXPECT_EQ(windowQuads, 4u) << "what lies behind and the card's three layers";
    EXPECT_EQ(mostApart(), 0);
}

} // namespace

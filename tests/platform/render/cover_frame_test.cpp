#include "platform/render/canvas.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "support/game_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The size of the window that a test draws into.
constexpr Vec2 SCREEN{64, 64};
constexpr Color BACKDROP = Color::fromRgb(0x336699);

/// A loading screen's picture: colours that vary across it, some of it see-through.
Picture coverPicture() {
    return Picture(int(SCREEN.x), int(SCREEN.y), [] {
        Image image(int(SCREEN.x), int(SCREEN.y));
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto alpha = uint8_t(x < 16 ? 128 : 255);
                const uint8_t pixel[] = {uint8_t(4 * x * alpha / 255), uint8_t(4 * y * alpha / 255),
                                         uint8_t(90 * alpha / 255), alpha};
                std::ranges::copy(pixel, image.pixel(x, y));
            }
        }
        return image;
    });
}

/// A scene with two small layers that move in corners far apart, with a cover over it at some
/// strength, or none.
struct Frame {
    float wave = 0;
    float spark = 0;
    std::optional<float> cover;
};

void drawFrame(Canvas& canvas, const Frame& frame, const Picture& cover) {
    canvas.begin(SCREEN);
    canvas.fill({}, {{0, 0}, SCREEN}, BACKDROP);
    canvas.fill({}, {{4, 6}, {50, 40}}, {0.8f, 0.4f, 0.2f, 0.6f});
    canvas.fill({}, {{frame.wave, 2}, {frame.wave + 6, 8}}, {0.2f, 0.3f, 0.9f, 0.5f});
    canvas.fill({}, {{52, 40 + frame.spark}, {58, 46 + frame.spark}}, Color::fromRgb(0xFFEECC));
    if (frame.cover) {
        const float strength = *frame.cover;
        canvas.drawPicture(cover, {}, {{0, 0}, SCREEN},
                           Color{strength, strength, strength, strength});
    }
}

int largestDifference(const Image& one, const Image& other) {
    int largest = 0;
    for (size_t i = 0; i < one.pixels.size(); ++i) {
        largest = std::max(largest, std::abs(int(one.pixels[i]) - int(other.pixels[i])));
    }
    return largest;
}

class CoverFrameTest : public GameTest {};

TEST_F(CoverFrameTest, FramesUnderAFadingPictureShowWhatDrawingThemWholeWould) {
    const std::vector<Frame> frames{
        {.wave = 2},
        // A loading screen fades in over a scene that goes on moving.
        {.wave = 4, .spark = 2, .cover = 0.2f},
        {.wave = 6, .spark = 4, .cover = 0.4f},
        {.wave = 6, .spark = 6, .cover = 0.6f},
        {.wave = 6, .spark = 6, .cover = 0.6f},
        {.wave = 8, .spark = 8, .cover = 0.6f},
        {.wave = 10, .spark = 8, .cover = 1},
        // The next scene, already under it as it fades out.
        {.wave = 0, .spark = 0, .cover = 0.9f},
        {.wave = 2, .spark = 2, .cover = 0.5f},
        {.wave = 4, .spark = 4, .cover = 0.1f},
        // Gone, and the scene moves on from what lay under it.
        {.wave = 6, .spark = 6},
        {.wave = 8, .spark = 8},
    };
    const Picture cover = coverPicture();
    Canvas shown;
    Canvas next;
    drawFrame(shown, {}, cover);
    Renderer::drawIntoBackBuffer(shown, std::vector{shown.area()}, BACKDROP);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        drawFrame(next, frames[i], cover);
        Renderer::drawIntoBackBuffer(next, next.changesFrom(shown), BACKDROP);
        const Image window = Renderer::readWindowFrame();
        EXPECT_TRUE(window.pixels == Renderer::drawWholeWhereShown(next, BACKDROP).pixels);
        // Laid over what lies under it in one pass, the picture rounds once where blending it
        // rounds twice.
        EXPECT_LE(largestDifference(window, Renderer::drawToImage(next, BACKDROP)), 1);
        std::swap(shown, next);
    }
}

/// A scene of deep layers over a wave that moves under them, as a board's, under pop-ups: one dim
/// or two, each with its card, and a spark moving on the upper one.
struct DimmedFrame {
    float wave = 0;
    float spark = 0;
    std::optional<float> dim;
    std::optional<float> upperDim;
};

void drawDimmedFrame(Canvas& canvas, const DimmedFrame& frame) {
    canvas.begin(SCREEN);
    canvas.fill({}, {{0, 0}, SCREEN}, BACKDROP);
    canvas.fill({}, {{frame.wave, 2}, {frame.wave + 6, 8}}, {0.2f, 0.3f, 0.9f, 0.5f});
    canvas.fill({}, {{2, 2}, {62, 62}}, {0.3f, 0.7f, 0.4f, 0.8f});
    canvas.fill({}, {{4, 6}, {60, 60}}, {0.8f, 0.4f, 0.2f, 0.6f});
    canvas.fill({}, {{0, 0}, {40, 64}}, {0.1f, 0.2f, 0.6f, 0.3f});
    float spark = frame.spark;
    for (const std::optional<float>& dim : {frame.dim, frame.upperDim}) {
        if (dim) {
            canvas.fill({}, {{0, 0}, SCREEN}, {0, 0, 0, *dim});
            canvas.fill({}, {{12, 20}, {52, 56}}, Color::fromRgb(0xFFEECC));
            canvas.fill({}, {{20 + spark, 30}, {26 + spark, 36}}, {0.9f, 0.2f, 0.5f, 0.7f});
            spark = 0;
        }
    }
}

TEST_F(CoverFrameTest, FramesUnderAFadingDimShowWhatDrawingThemWholeWould) {
    const std::vector<DimmedFrame> frames{
        {.wave = 2},
        // A pop-up's dim fades in over a scene that goes on moving, and rests.
        {.wave = 4, .dim = 0.1f},
        {.wave = 6, .spark = 2, .dim = 0.3f},
        {.wave = 8, .spark = 4, .dim = 0.6f},
        {.wave = 8, .spark = 6, .dim = 0.6f},
        {.wave = 10, .spark = 6, .dim = 0.6f},
        // A second comes in over it while the first fades out.
        {.wave = 12, .dim = 0.4f, .upperDim = 0.2f},
        {.wave = 14, .spark = 2, .dim = 0.2f, .upperDim = 0.4f},
        {.wave = 16, .spark = 4, .upperDim = 0.6f},
        {.wave = 18, .spark = 4, .upperDim = 0.6f},
        // It fades out, and the scene moves on.
        {.wave = 20, .upperDim = 0.3f},
        {.wave = 22},
        {.wave = 24},
    };
    Canvas shown;
    Canvas next;
    drawDimmedFrame(shown, {});
    Renderer::drawIntoBackBuffer(shown, std::vector{shown.area()}, BACKDROP);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        drawDimmedFrame(next, frames[i]);
        const bool isWhole = Renderer::drawIntoBackBuffer(next, next.changesFrom(shown), BACKDROP);
        const Image window = Renderer::readWindowFrame();
        EXPECT_TRUE(window.pixels == Renderer::drawWholeWhereShown(next, BACKDROP).pixels);
        // Under a dim at rest, only what moves is drawn again.
        if (i == 4 || i == 9) {
            EXPECT_FALSE(isWhole);
        }
        std::swap(shown, next);
    }
}

} // namespace

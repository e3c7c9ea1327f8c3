#include "platform/base/background.h"
#include "platform/render/atlas.h"
#include "platform/render/atlas_textures.h"
#include "platform/render/canvas.h"
#include "platform/render/kept_pictures.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace {

using Pixel = std::array<int, 4>;

constexpr Pixel CLEAR{0, 0, 0, 0};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
constexpr Rect SCREEN{{0, 0}, {100, 100}};

template <class ColorAt>
Ref<Sprite> makeSprite(int side, ColorAt colorAt, SliceBorders borders = {}) {
    const auto paint = [=] {
        Image image(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                std::ranges::copy(colorAt(x, y), image.pixel(x, y));
            }
        }
        return image;
    };
    return makeRef<Sprite>("test", Vec2{float(side), float(side)}, Picture(side, side, paint),
                           borders);
}

class RendererTest : public GameTest {
protected:
    RendererTest() { canvas.begin(SCREEN.size()); }

    void render() { image = Renderer::drawToImage(canvas); }
    /// From the bottom left, as the canvas counts.
    Pixel at(int x, int y) const {
        const uint8_t* pixel = image.pixel(x, image.height - 1 - y);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    /// Each size with a texture of its own.
    static Ref<Sprite> largeInThreeSizes() {
        const auto plain = [](int side) {
            return Picture(side, side, [side] { return Image(side, side); });
        };
        return makeRef<Sprite>("test", Vec2{1200, 1200}, plain(1200), SliceBorders(), std::nullopt,
                               std::vector{plain(600), plain(900)});
    }
    /// The texture of the size that a frame showed.
    int textureDrawnAt(const Sprite& sprite, float side) {
        canvas.begin(SCREEN.size());
        const Picture& picture = sprite.pictureFor({side, side});
        canvas.drawSprite(sprite, {}, {{}, {side, side}});
        render();
        return picture.place().texture;
    }

    Canvas canvas;
    Image image;
};

TEST_F(RendererTest, ANineSliceKeepsItsBordersAndStandsUpright) {
    const auto redCorner = [](int x, int y) { return x < 8 && y < 8 ? RED : GREEN; };
    canvas.drawSliced(*makeSprite(32, redCorner, {10, 10, 10, 10}), {}, SCREEN);
    render();

    EXPECT_EQ(at(0, 99), RED);
    EXPECT_EQ(at(6, 93), RED);
    EXPECT_EQ(at(12, 93), GREEN);
    EXPECT_EQ(at(0, 0), GREEN);
}

TEST_F(RendererTest, GreysAmongPlainPicturesInOneDrawCallEachKeepTheirLook) {
    const Ref<Sprite> red = makeSprite(4, [](int, int) { return RED; });
    // Alone, in pairs and among long runs of plain ones, at either end and in the middle.
    const std::set<int> greys{0, 3, 12, 13, 19};
    for (int i = 0; i < 20; ++i) {
        Paint paint;
        paint.saturation = greys.contains(i) ? 0 : 1;
        canvas.drawSprite(*red, {}, {{float(i) * 5, 0}, {float(i) * 5 + 5, 100}}, paint);
    }
    ASSERT_EQ(canvas.batches().size(), 1u);
    render();
    for (int i = 0; i < 20; ++i) {
        const Pixel grey{76, 76, 76, 255};
        EXPECT_EQ(at(i * 5 + 2, 50), greys.contains(i) ? grey : RED) << i;
    }
}

TEST_F(RendererTest, APictureShrunkShowsAlikeAfterPlainPicturesGreysOrText) {
    // A frame that draws only what changed keeps the rest as the last frame drew it, though what
    // changed may have moved a picture that stayed from a run of plain pictures into one that
    // holds greys, or next to text. Sharp stripes between two levels, far from the corner, show
    // any rounding.
    const Ref<Sprite> stripes = makeSprite(128, [](int x, int y) {
        return (x / 2 + y / 3) % 2 == 0 ? Pixel{200, 100, 50, 255} : CLEAR;
    });
    const Ref<Sprite> red = makeSprite(4, [](int, int) { return RED; });
    enum class Before { Plain, Greys, Text };
    constexpr Vec2 SIZE{1000, 1000};
    const auto drawAfter = [&](Before before, float side) {
        canvas.begin(SIZE);
        Paint grey;
        grey.saturation = 0;
        for (int i = 0; i < 10; ++i) {
            const Rect box{{float(i) * 3, 0}, {float(i) * 3 + 3, 3}};
            if (before == Before::Text) {
                canvas.drawDistanceField(red->pictureFor({3, 3}), 2, 0, {}, box, {1, 1, 1, 1});
            } else {
                canvas.drawSprite(*red, {}, box, before == Before::Greys ? grey : Paint());
            }
        }
        const Vec2 corner{835.78f, 905.78f};
        canvas.drawSprite(*stripes, {}, {corner, corner + Vec2{side, side}});
        // Text on the shared pages has draw calls of its own.
        EXPECT_EQ(canvas.batches().size(), before == Before::Text ? 2u : 1u);
        render();
        std::vector<Pixel> shown;
        for (int y = 900; y < int(SIZE.y); ++y) {
            for (int x = 830; x < int(SIZE.x); ++x) {
                shown.push_back(at(x, y));
            }
        }
        return shown;
    };
    for (float side = 30; side < 90; side += 1.3f) {
        const std::vector<Pixel> afterPlain = drawAfter(Before::Plain, side);
        EXPECT_TRUE(drawAfter(Before::Greys, side) == afterPlain) << side;
        EXPECT_TRUE(drawAfter(Before::Text, side) == afterPlain) << side;
    }
}

TEST_F(RendererTest, ALargeFillShowsWhatAPictureOfWhiteWould) {
    // A dim among greys in one draw call, and a fill in a soft clip with a hole: drawn from the
    // white picture, which a large quad draws without reading it, and from a picture of its own.
    const Ref<Sprite> red = makeSprite(4, [](int, int) { return RED; });
    const Ref<Sprite> white = makeSprite(4, [](int, int) { return Pixel{255, 255, 255, 255}; });
    constexpr Vec2 SIDE{300, 300};
    const auto drawScene = [&](const Sprite& fillPicture) {
        // Beyond the canvas, so that no pixel reads the edges of the picture.
        const auto fill = [&](Color color) {
            canvas.drawSprite(fillPicture, {}, {{-10, -10}, SIDE + Vec2{10, 10}}, color);
        };
        Paint grey;
        grey.saturation = 0;
        canvas.begin(SIDE);
        canvas.drawSprite(*red, {}, {{}, SIDE});
        canvas.drawSprite(*red, {}, {{}, {60, 60}}, grey);
        fill({0, 0, 0, 0.6f});
        canvas.drawSprite(*red, {}, {{240, 240}, SIDE}, grey);
        canvas.pushClip({}, {{150, 0}, SIDE}, {30, 0});
        canvas.pushEllipseHole({}, Rect::around({225, 150}, {40, 40}), 10);
        fill({0.2f, 0.4f, 1, 0.5f});
        canvas.popClip();
        canvas.popClip();
        render();
        return image.pixels;
    };
    const std::vector<uint8_t> ofItsOwn = drawScene(*white);
    EXPECT_TRUE(drawScene(Sprite::white()) == ofItsOwn);
}

TEST_F(RendererTest, ClipsNestFadeAndLeaveHoles) {
    canvas.pushClip({}, {{0, 0}, {80, 100}}, {0, 20});
    canvas.pushEllipseHole({}, Rect::around({40, 50}, {40, 20}));
    canvas.fill({}, SCREEN, {1, 0, 0, 1});
    canvas.popClip();
    canvas.popClip();
    canvas.fill({}, {{90, 0}, {100, 10}}, {0, 1, 0, 1});
    render();

    EXPECT_EQ(at(40, 50), CLEAR);
    EXPECT_EQ(at(57, 50), CLEAR);
    EXPECT_EQ(at(57, 58), RED) << "within the hole's box, but not its ellipse";
    EXPECT_EQ(at(85, 50), CLEAR);
    EXPECT_NEAR(at(40, 9)[3], 128, 8);
    EXPECT_EQ(at(95, 5), GREEN);
}

TEST_F(RendererTest, AHardClipCutsAtItsEdgesWholeOrInPartAndEndsWithItsDrawCall) {
    // The first clip's edges are whole pixels, the second's halfway through them.
    canvas.pushClip({}, {{10, 10}, {50, 50}});
    canvas.fill({}, SCREEN, {1, 0, 0, 1});
    canvas.popClip();
    canvas.pushClip({}, {{60.5f, 10}, {80, 50.5f}});
    canvas.fill({}, SCREEN, {0, 0, 1, 1});
    canvas.popClip();
    canvas.fill({}, {{0, 90}, {100, 100}}, {0, 1, 0, 1});
    render();

    const struct {
        int x, y;
        Pixel expected;
    } cases[] = {{9, 20, CLEAR},
                 {10, 20, RED},
                 {49, 49, RED},
                 {50, 20, CLEAR},
                 {20, 50, CLEAR},
                 {61, 20, BLUE},
                 {60, 20, {0, 0, 128, 128}},
                 {70, 50, {0, 0, 128, 128}},
                 {70, 51, CLEAR},
                 {0, 95, GREEN},
                 {99, 99, GREEN}};
    for (const auto& [x, y, expected] : cases) {
        const Pixel pixel = at(x, y);
        for (size_t channel = 0; channel < pixel.size(); ++channel) {
            EXPECT_NEAR(pixel[channel], expected[channel], 1) << "at " << x << " " << y;
        }
    }
}

TEST_F(RendererTest, ABlurAfterFramesWithoutOneSpreadsWhatLiesBehindItAsTheFirstDid) {
    const auto drawHalves = [this](bool blurs) {
        canvas.begin(SCREEN.size());
        canvas.fill({}, {{0, 0}, {50, 100}}, {1, 0, 0, 1});
        canvas.fill({}, {{50, 0}, {100, 100}}, {0, 0, 1, 1});
        if (blurs) {
            canvas.blurBehind(8);
        }
        render();
        return image.pixels;
    };
    const std::vector<uint8_t> blurred = drawHalves(true);
    EXPECT_GT(at(47, 50)[2], 0) << "blue spread over the red";
    EXPECT_GT(at(47, 50)[0], 0);
    drawHalves(false);
    EXPECT_EQ(at(47, 50), RED);
    EXPECT_EQ(drawHalves(true), blurred);
}

TEST_F(RendererTest, ATintBrightensAPictureNoFurtherThanItCovers) {
    const Ref<Sprite> halfGrey = makeSprite(4, [](int, int) { return Pixel{64, 64, 64, 128}; });
    // Among runs of plain pictures in one draw call: darkened, brightened, and brightened in red.
    const std::vector<Paint> paints{
        {Color{0.5f, 0.5f, 0.5f, 1}}, {Color{3, 3, 3, 1}}, {Color{4, 1, 1, 1}}};
    for (size_t i = 0; i < 3 * 10; ++i) {
        const Paint paint = i % 10 == 0 ? paints[i / 10] : Paint();
        canvas.drawSprite(*halfGrey, {}, {{float(i) * 3, 0}, {float(i) * 3 + 3, 100}}, paint);
    }
    ASSERT_EQ(canvas.batches().size(), 1u);
    render();
    EXPECT_EQ(at(1, 50), (Pixel{32, 32, 32, 128}));
    EXPECT_EQ(at(31, 50), (Pixel{128, 128, 128, 128}));
    EXPECT_EQ(at(61, 50), (Pixel{128, 64, 64, 128}));
    EXPECT_EQ(at(4, 50), (Pixel{64, 64, 64, 128}));
}

TEST_F(RendererTest, APictureShrunkAmongOthersDrawnWholeIsAveragedByTheSmallerLevels) {
    constexpr Pixel BLACK{0, 0, 0, 255};
    constexpr Pixel WHITE{255, 255, 255, 255};
    const auto checked = [&](int x, int y) { return (x + y) % 2 == 0 ? BLACK : WHITE; };
    const Ref<Sprite> checks = makeSprite(30, checked);
    const Ref<Sprite> large = makeSprite(120, checked);
    const auto whole = [&](float left, float bottom) {
        canvas.drawSprite(*checks, {}, {{left, bottom}, {left + 30, bottom + 30}});
    };
    // Over a canvas large enough to be drawn in runs cut by the levels, or over a small one, as a
    // box of an animation, that a picture at its size fills first, which makes the cut worth its
    // changes of sampler: in one draw call, whole, shrunk to a third between them, and whole
    // again, turned a little; and one enlarged alone between two shrunk.
    for (const Vec2 size : {Vec2{500, 500}, Vec2{240, 240}}) {
        canvas.begin(size);
        if (size.x < 500) {
            canvas.drawSprite(*checks, {}, {{0, 0}, size});
        }
        for (int i = 0; i < 3; ++i) {
            whole(float(i) * 30, 0);
        }
        canvas.drawSprite(*checks, {}, {{0, 40}, {10, 50}});
        canvas.drawSprite(*checks, Affine::from({}, 5), {{40, 40}, {60, 60}});
        canvas.drawSprite(*large, {}, {{100, 0}, {220, 120}});
        canvas.drawSprite(*checks, {}, {{100, 130}, {110, 140}});
        for (int i = 0; i < 3; ++i) {
            whole(float(i) * 30, 70);
        }
        ASSERT_EQ(canvas.batches().size(), 1u);
        render();
        for (const int bottom : {0, 70}) {
            for (int x = 0; x < 90; x += 7) {
                EXPECT_THAT(at(x, bottom + 3), testing::AnyOf(BLACK, WHITE))
                    << x << " " << bottom << " " << size.x;
                EXPECT_NE(at(x, bottom + 3), at(x + 1, bottom + 3))
                    << x << " " << bottom << " " << size.x;
            }
        }
        for (int x = 100; x < 220; x += 7) {
            EXPECT_THAT(at(x, 2), testing::AnyOf(BLACK, WHITE)) << x << " " << size.x;
            EXPECT_NE(at(x, 2), at(x + 1, 2)) << x << " " << size.x;
        }
        // Each pixel of the shrunk ones covers three squares each way: the smaller levels make
        // them grey, where the largest alone would show one of them.
        for (int x = 0; x < 10; ++x) {
            EXPECT_THAT(at(x, 45)[0], testing::AllOf(testing::Gt(100), testing::Lt(155)))
                << x << " " << size.x;
            EXPECT_THAT(at(100 + x, 135)[0], testing::AllOf(testing::Gt(100), testing::Lt(155)))
                << x << " " << size.x;
        }
    }
}

TEST_F(RendererTest, SmallPicturesShareADrawCallAndSurviveTheAtlasFillingAndStartingOver) {
    Atlas::instance().clear();
    const Ref<Sprite> red = makeSprite(16, [](int, int) { return RED; });
    const auto drawCallsWith = [&](const Sprite& other) {
        canvas.begin(SCREEN.size());
        canvas.drawSprite(other, {}, SCREEN);
        canvas.drawSprite(*red, {}, {{0, 0}, {50, 50}});
        render();
        EXPECT_EQ(at(49, 49), RED);
        EXPECT_EQ(at(99, 99), GREEN);
        return canvas.batches().size();
    };
    const auto green = [](int, int) { return GREEN; };
    EXPECT_EQ(drawCallsWith(*makeSprite(16, green)), 1u);

    constexpr int SIDE = 300;
    while (Picture(SIDE, SIDE, [] { return Image(); }).place().texture == AtlasPlace::SHARED) {
    }
    const Ref<Sprite> leftOver = makeSprite(SIDE, green);
    EXPECT_EQ(drawCallsWith(*leftOver), 2u);

    Atlas::instance().tidy();
    EXPECT_EQ(drawCallsWith(*leftOver), 1u);
}

TEST_F(RendererTest, PagesBegunLaterKeepWhatTheFirstHeldAndTheNextSceneWritesOverThem) {
    Atlas::instance().clear();
    int decodes = 0;
    const auto plain = [&decodes](Pixel color) {
        return makeSprite(16, [&decodes, color](int x, int y) {
            decodes += x == 0 && y == 0;
            return color;
        });
    };
    const Ref<Sprite> red = plain(RED);
    const auto drawRed = [&] {
        canvas.begin(SCREEN.size());
        canvas.drawSprite(*red, {}, SCREEN);
        render();
        EXPECT_EQ(at(50, 50), RED);
        EXPECT_EQ(at(99, 0), RED);
    };
    drawRed();
    EXPECT_EQ(Atlas::instance().pagesBegun(), 1);
    while (Atlas::instance().pagesBegun() < 4) {
        Picture(300, 300, [] { return Image(); }).place();
    }
    drawRed();
    EXPECT_EQ(decodes, 1) << "kept as the later pages began";

    const uint32_t generation = Atlas::instance().generation();
    Atlas::instance().tidy();
    EXPECT_NE(Atlas::instance().generation(), generation);
    // The first picture of the new plan takes the cell where the red one lay, on the same page.
    const Ref<Sprite> green = plain(GREEN);
    canvas.begin(SCREEN.size());
    canvas.drawSprite(*green, {}, SCREEN);
    render();
    EXPECT_EQ(at(50, 50), GREEN);
    EXPECT_EQ(at(0, 99), GREEN);
    drawRed();
    EXPECT_EQ(decodes, 3);
    EXPECT_EQ(Atlas::instance().pagesBegun(), 1);
    EXPECT_EQ(Atlas::instance().pagesHeld(), 3) << "as many as a scene's pictures take";
}

TEST_F(RendererTest, PicturesOnDifferentPagesAreDrawnInTurnEachFromItsPage) {
    Atlas::instance().clear();
    const Ref<Sprite> red = makeSprite(16, [](int, int) { return RED; });
    const Ref<Sprite> green = makeSprite(16, [](int, int) { return GREEN; });
    EXPECT_EQ(red->picture().place().page, 0);
    EXPECT_EQ(green->picture().place().page, 0);
    while (Atlas::instance().pagesBegun() < 2) {
        Picture(300, 300, [] { return Image(); }).place();
    }
    const Ref<Sprite> blue = makeSprite(300, [](int, int) { return BLUE; });
    EXPECT_EQ(blue->picture().place().page, 1);

    canvas.drawSprite(*red, {}, {{0, 0}, {50, 50}});
    canvas.drawSprite(*blue, {}, {{25, 25}, {75, 75}});
    canvas.drawSprite(*green, {}, {{50, 50}, {100, 100}});
    render();
    EXPECT_EQ(canvas.batches().size(), 3u) << "a draw call for each page in turn, as they overlap";
    EXPECT_EQ(at(10, 10), RED);
    EXPECT_EQ(at(40, 40), BLUE);
    EXPECT_EQ(at(60, 60), GREEN);
    EXPECT_EQ(at(90, 10), CLEAR);

    // Green shares no pixel with the blue that it follows, and joins the red's draw call; the
    // red after it lies over the blue, and waits for it.
    canvas.begin(SCREEN.size());
    canvas.drawSprite(*red, {}, {{0, 0}, {40, 40}});
    canvas.drawSprite(*blue, {}, {{30, 30}, {60, 60}});
    canvas.drawSprite(*green, {}, {{70, 70}, {100, 100}});
    canvas.drawSprite(*red, {}, {{50, 50}, {65, 65}});
    render();
    EXPECT_EQ(canvas.batches().size(), 3u);
    EXPECT_EQ(canvas.batches()[0].quadCount, 2u);
    EXPECT_EQ(at(10, 10), RED);
    EXPECT_EQ(at(35, 35), BLUE);
    EXPECT_EQ(at(55, 55), RED);
    EXPECT_EQ(at(80, 80), GREEN);
}

TEST_F(RendererTest, TextWhoseLettersLieOnSeveralPagesIsOneDrawCallEachLetterFromItsPage) {
    Atlas::instance().clear();
    // Solid fields: every texel deep inside the shape.
    const Ref<Sprite> first = makeSprite(16, [](int, int) { return RED; });
    while (Atlas::instance().pagesBegun() < 2) {
        Picture(300, 300, [] { return Image(); }).place();
    }
    const Ref<Sprite> second = makeSprite(300, [](int, int) { return BLUE; });
    ASSERT_EQ(first->picture().place().page, 0);
    ASSERT_EQ(second->picture().place().page, 1);
    const auto letter = [&](const Sprite& sprite, const Rect& box, Color color) {
        canvas.drawDistanceField(sprite.picture(), 16, 0, {}, box, color);
    };
    // Each of three overlapping quads shows where the next does not cover it.
    const auto showsInTurn = [&](size_t batches) {
        EXPECT_EQ(canvas.batches().size(), batches);
        EXPECT_EQ(at(10, 10), RED);
        EXPECT_EQ(at(40, 40), BLUE);
        EXPECT_EQ(at(60, 60), GREEN);
    };

    // Overlapping, as letters with their margins do, so that none could be drawn out of turn.
    letter(*first, {{0, 0}, {50, 50}}, {1, 0, 0, 1});
    letter(*second, {{25, 25}, {75, 75}}, {0, 0, 1, 1});
    letter(*first, {{50, 50}, {100, 100}}, {0, 1, 0, 1});
    letter(*second, {{0, 70}, {20, 90}}, {0, 0, 1, 1});
    render();
    showsInTurn(1);
    EXPECT_EQ(at(10, 80), BLUE);
    EXPECT_EQ(at(90, 10), CLEAR);

    // A picture among them ends the text's draw call, and is drawn from its own page.
    canvas.begin(SCREEN.size());
    letter(*first, {{0, 0}, {50, 50}}, {1, 0, 0, 1});
    canvas.drawSprite(*second, {}, {{25, 25}, {75, 75}});
    letter(*second, {{50, 50}, {100, 100}}, {0, 1, 0, 1});
    render();
    showsInTurn(3);
}

TEST_F(RendererTest, AStartOverKeepsThePagesThatTheNextPlanFillsAndDeletesTheRest) {
    render();
    Atlas& atlas = Atlas::instance();
    atlas.clear();
    AtlasTextures textures;
    const auto pages = [&] {
        std::vector<unsigned> names;
        for (int page = 0; page < 5; ++page) {
            names.push_back(textures.nameOf(AtlasPlace::SHARED, page));
        }
        return names;
    };
    Picture(300, 300, [] { return Image(300, 300); }).place();
    textures.catchUp(atlas);
    const unsigned first = textures.nameOf(AtlasPlace::SHARED, 0);
    while (atlas.pagesBegun() < 5) {
        Picture(300, 300, [] { return Image(300, 300); }).place();
        textures.catchUp(atlas);
    }
    const std::vector<unsigned> before = pages();
    EXPECT_EQ(before.front(), first) << "a page is made once, never copied";
    EXPECT_THAT(before, testing::Not(testing::Contains(0u)));
    EXPECT_EQ(std::set(before.begin(), before.end()).size(), 5u);
    EXPECT_EQ(
        textures.bytesOf(AtlasPlace::SHARED, 4),
        AtlasTextures::storageBytes(Atlas::PAGE_SIZE, Atlas::PAGE_SIZE, 1, Atlas::MIP_LEVELS));

    atlas.clear();
    Picture(16, 16, [] { return Image(16, 16); }).place();
    textures.catchUp(atlas);
    EXPECT_THAT(pages(), testing::ElementsAre(before[0], before[1], before[2], 0u, 0u));
    EXPECT_EQ(textures.bytesOf(AtlasPlace::SHARED, 3), 0u);
    atlas.clear();
}

TEST_F(RendererTest, APictureAloneClaimedAgainAfterAStartOverTakesTheTextureItHadBefore) {
    render();
    Atlas& atlas = Atlas::instance();
    atlas.clear();
    AtlasTextures textures;
    const auto claim = [&](int side) {
        const AtlasPlace place = Picture(side, side, [side] { return Image(side, side); }).place();
        textures.catchUp(atlas);
        return textures.nameOf(place.texture);
    };
    const unsigned cover = claim(1500);
    atlas.clear();
    EXPECT_EQ(claim(1500), cover) << "as a loading screen that stands through the start-over";
    atlas.clear();
    EXPECT_NE(claim(1400), cover);
    atlas.clear();
}

TEST_F(RendererTest, ATextureAloneGivenBackIsDeletedAtOnceUnlessAPictureOfItsSizeWaitsForIt) {
    render();
    Atlas& atlas = Atlas::instance();
    atlas.clear();
    AtlasTextures textures;
    const auto plain = [](int side) {
        return Picture(side, side, [side] { return Image(side, side); });
    };
    const Picture cover = plain(1500);
    const Picture scene = plain(1200);
    const int coverTexture = cover.place().texture;
    scene.place();
    textures.catchUp(atlas);
    const unsigned coverName = textures.nameOf(coverTexture);

    // A start-over: the cover is claimed again in the same frame, the scene's picture is not.
    atlas.clear();
    const AtlasPlace again = cover.place();
    textures.catchUp(atlas);
    EXPECT_EQ(textures.nameOf(again.texture), coverName);
    EXPECT_EQ(textures.spareBytes(), 0u) << "the scene's texture went at once";

    // Given back with nothing of its size to send.
    atlas.letGo(again);
    atlas.beginFrame(SCREEN.size());
    textures.catchUp(atlas);
    EXPECT_TRUE(atlas.isGivenBack(again.texture));
    EXPECT_EQ(textures.spareBytes(), 0u);
    atlas.clear();
}

TEST_F(RendererTest, TidyingKeepsTheSharedPagesAndGivesBackTheLargePicturesNothingShows) {
    Atlas::instance().clear();
    std::array<int, 3> decodes{};
    const auto counted = [&decodes](int which, int side) {
        return makeRef<Sprite>("test", Vec2{float(side), float(side)},
                               Picture(side, side, [&decodes, which, side] {
                                   ++decodes[which];
                                   return Image(side, side);
                               }));
    };
    const std::array sprites{counted(0, 16), counted(1, 1500), counted(2, 1500)};
    const auto draw = [&](int count) {
        canvas.begin(SCREEN.size());
        for (int i = 0; i < count; ++i) {
            canvas.drawSprite(*sprites[i], {}, SCREEN);
        }
        render();
    };
    draw(3);
    draw(1);
    const uint32_t generation = Atlas::instance().generation();
    Atlas::instance().tidy();
    draw(3);
    EXPECT_EQ(Atlas::instance().generation(), generation);
    EXPECT_EQ(decodes[0], 1) << "the small one stayed on its page";
    EXPECT_EQ(decodes[1], 2) << "the large ones were given back";
    EXPECT_EQ(decodes[2], 2);
}

TEST_F(RendererTest, ASceneClosedAtOnceIsGivenBackOnceAFrameIsDrawnWithoutIt) {
    Atlas::instance().clear();
    const auto large = [] {
        return makeRef<Sprite>("test", Vec2{1500, 1500},
                               Picture(1500, 1500, [] { return Image(1500, 1500); }));
    };
    const Ref<Sprite> cover = large();
    const Ref<Sprite> scene = large();
    const auto draw = [&](bool withScene) {
        canvas.begin(SCREEN.size());
        if (withScene) {
            canvas.drawSprite(*scene, {}, SCREEN);
        }
        canvas.drawSprite(*cover, {}, SCREEN);
        render();
    };
    // A reload closes the scene and raises the loading screen before the next frame is drawn.
    draw(true);
    Atlas::instance().tidy();
    draw(false);
    EXPECT_TRUE(scene->picture().isHeld()) << "drawn in the frame before";
    draw(false);
    EXPECT_FALSE(scene->picture().isHeld());
    EXPECT_TRUE(cover->picture().isHeld());
    Atlas::instance().clear();
}

TEST_F(RendererTest, AWindowLeavesOutALatePictureUntilItHasArrivedAndACaptureWaitsForIt) {
    const Ref<Sprite> late = makeSprite(16, [](int, int) { return RED; });
    Canvas window(Canvas::LatePictures::LeftOut);
    const auto windowShowsIt = [&] {
        window.begin(SCREEN.size());
        window.drawSprite(*late, {}, SCREEN);
        return !window.vertices().empty();
    };
    Atlas::instance().allowLateness();
    EXPECT_FALSE(windowShowsIt());

    canvas.drawSprite(*late, {}, SCREEN);
    render();
    EXPECT_EQ(at(50, 50), RED);
    EXPECT_TRUE(windowShowsIt());
}

TEST_F(RendererTest, WhatTheAtlasHeldAMomentBeforeStartingOverIsAwaitedWhereTheRestMayBeLate) {
    const Ref<Sprite> shown = makeSprite(16, [](int, int) { return RED; });
    const Ref<Sprite> shownEarlier = makeSprite(16, [](int, int) { return BLUE; });
    const Ref<Sprite> fresh = makeSprite(16, [](int, int) { return GREEN; });
    Canvas window(Canvas::LatePictures::LeftOut);
    const auto windowShows = [&](const Sprite& sprite) {
        window.begin(SCREEN.size());
        window.drawSprite(sprite, {}, SCREEN);
        Renderer::drawToImage(window);
        return !window.vertices().empty();
    };
    ASSERT_TRUE(windowShows(*shown));
    ASSERT_TRUE(windowShows(*shownEarlier));

    // A loading screen starts the plan over as it fades in, and lets its own picture be late.
    Atlas::instance().clear();
    Atlas::instance().allowLateness();
    EXPECT_TRUE(windowShows(*shown)) << "what shows through the fade";
    EXPECT_FALSE(windowShows(*fresh));

    for (int frame = 0; frame < 60; ++frame) {
        windowShows(*shown);
    }
    Atlas::instance().allowLateness();
    EXPECT_FALSE(windowShows(*shownEarlier)) << "a second after the start-over";
}

TEST_F(RendererTest, ACaptureWaitsForNoLatePictureThatItDoesNotShow) {
    const Ref<Sprite> shown = makeSprite(16, [](int, int) { return GREEN; });
    canvas.drawSprite(*shown, {}, SCREEN);
    render();
    // A pop-up's large picture comes late, while the screen behind it is captured.
    Atlas::instance().allowLateness();
    const Ref<Sprite> large = makeSprite(1200, [](int, int) { return RED; });
    Canvas window(Canvas::LatePictures::LeftOut);
    window.begin(SCREEN.size());
    window.drawSprite(*large, {}, SCREEN);
    Renderer::drawToImage(window);

    Canvas capture(Canvas::LatePictures::ShownAwaited);
    capture.begin(SCREEN.size());
    capture.drawSprite(*shown, {}, SCREEN);
    image = Renderer::drawToImage(capture);
    EXPECT_EQ(at(50, 50), GREEN);
    EXPECT_TRUE(Atlas::instance().isCatchingUp()) << "the capture sent the pop-up's picture";

    capture.begin(SCREEN.size());
    capture.drawSprite(*large, {}, SCREEN);
    image = Renderer::drawToImage(capture);
    EXPECT_EQ(at(50, 50), RED) << "and waits for what it shows";
}

TEST_F(RendererTest, ADrawingKeptOnTheCardShowsUprightAndOutlivesTheAtlasStartingOver) {
    Canvas drawing(Canvas::LatePictures::ShownAwaited);
    drawing.begin({40, 20});
    drawing.fill({}, {{0, 0}, {40, 10}}, {1, 0, 0, 1});
    drawing.fill({}, {{0, 10}, {40, 20}}, {0, 0, 1, 1});
    const Ref<Sprite> copy = Sprite::fromPicture("copy", Renderer::drawToPicture(drawing));
    EXPECT_EQ(copy->size(), (Vec2{40, 20}));

    for (int pass = 0; pass < 2; ++pass) {
        canvas.begin(SCREEN.size());
        canvas.drawSprite(*copy, {}, SCREEN);
        render();
        EXPECT_EQ(at(50, 10), RED) << pass;
        EXPECT_EQ(at(50, 90), BLUE) << pass;
        Atlas::instance().clear();
    }
}

TEST_F(RendererTest, ALargeLatePictureIsSentInBandsOverSeveralFramesAndShowsWholeAtTheEnd) {
    constexpr int SIDE = 1200;
    // Behind a cover, such as a loading screen, nobody watches it arrive.
    for (const bool isCovered : {false, true}) {
        SCOPED_TRACE(isCovered ? "covered" : "watched");
        Atlas::instance().clear();
        std::atomic<bool> isDecoded = false;
        const auto paint = [&isDecoded] {
            Image image(SIDE, SIDE);
            for (int y = 0; y < SIDE; ++y) {
                const Pixel color = y < SIDE / 2 ? RED : BLUE;
                for (int x = 0; x < SIDE; ++x) {
                    std::ranges::copy(color, image.pixel(x, y));
                }
            }
            isDecoded = true;
            return image;
        };
        const auto large = makeRef<Sprite>("large", Vec2{SIDE, SIDE}, Picture(SIDE, SIDE, paint));
        Canvas window(Canvas::LatePictures::LeftOut);
        const auto showFrame = [&] {
            Atlas::instance().allowLateness(isCovered);
            window.begin(SCREEN.size());
            window.drawSprite(*large, {}, SCREEN);
            image = Renderer::drawToImage(window);
            return !window.vertices().empty();
        };
        EXPECT_FALSE(showFrame());
        while (!isDecoded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

        int framesSending = 0;
        for (; Atlas::instance().isCatchingUp(); ++framesSending) {
            ASSERT_LT(framesSending, 100) << "it never arrived";
            EXPECT_FALSE(showFrame());
        }
        if (isCovered) {
            EXPECT_LE(framesSending, 1) << "it waited for frames that nobody sees";
        } else {
            EXPECT_GE(framesSending, 3) << "a frame sent more than its share";
        }
        EXPECT_TRUE(showFrame());
        EXPECT_EQ(at(50, 90), RED) << "the first band, at the top";
        EXPECT_EQ(at(50, 10), BLUE) << "the last band";
    }
}

TEST_F(RendererTest, ManySmallLatePicturesAreDecodedSideBySideAndArriveInTheNextFrame) {
    constexpr int COUNT = 24;
    std::atomic<int> decodes = 0;
    std::vector<Ref<Sprite>> icons;
    for (int i = 0; i < COUNT; ++i) {
        icons.push_back(makeRef<Sprite>("icon", Vec2{32, 32}, Picture(32, 32, [&decodes] {
                                            ++decodes;
                                            return Image(32, 32);
                                        })));
    }
    Canvas window(Canvas::LatePictures::LeftOut);
    const auto showFrame = [&] {
        window.begin(SCREEN.size());
        for (const Ref<Sprite>& icon : icons) {
            window.drawSprite(*icon, {}, {{0, 0}, {10, 10}});
        }
        Renderer::drawToImage(window);
        return window.vertices().size() / 4;
    };
    Atlas::instance().allowLateness();
    EXPECT_EQ(showFrame(), 0u);
    // No frame passes meanwhile: each waits its turn on a worker, not for a frame to start it.
    for (int waited = 0; decodes < COUNT; ++waited) {
        ASSERT_LT(waited, 10'000) << decodes << " of " << COUNT << " were decoded";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A picture is ready only once its mip levels are made after it, too.
    BackgroundJob::waitForAll();
    // Those that were ready as the first frame ended arrived with it; this frame sends the rest.
    showFrame();
    EXPECT_FALSE(Atlas::instance().isCatchingUp());
    EXPECT_EQ(showFrame(), size_t(COUNT));
}

TEST_F(RendererTest,
       WhileTheFirstPictureAFrameAwaitsDecodesSlowlyOnlyAFewOfTheRestAreDecodedAhead) {
    constexpr int COUNT = 24;
    std::atomic<int> started = 0;
    int startedMeanwhile = 0;
    std::vector<Ref<Sprite>> icons;
    for (int i = 0; i < COUNT; ++i) {
        icons.push_back(makeRef<Sprite>("icon", Vec2{32, 32}, Picture(32, 32, [&, i] {
                                            ++started;
                                            if (i == 0) {
                                                // A large picture: the frame waits for it.
                                                std::this_thread::sleep_for(
                                                    std::chrono::milliseconds(200));
                                                startedMeanwhile = started;
                                            }
                                            return Image(32, 32);
                                        })));
    }
    // Awaited by the frame, whatever an earlier one let be late.
    Atlas::instance().endLateness();
    for (const Ref<Sprite>& icon : icons) {
        canvas.drawSprite(*icon, {}, {{0, 0}, {10, 10}});
    }
    render();
    EXPECT_EQ(started, COUNT);
    // The first and the two after it: each of the rest is decoded only once one before it is sent.
    EXPECT_EQ(startedMeanwhile, 3);
}

TEST_F(RendererTest, ALargeLatePictureKeptPackedIsSentFromItsRowsWithoutBeingUnpackedWhole) {
    constexpr int SIDE = 1200;
    const auto paint = [] {
        Image image(SIDE, SIDE);
        for (int y = 0; y < SIDE; ++y) {
            const Pixel color = y < SIDE / 3 ? RED : y < SIDE * 2 / 3 ? GREEN : BLUE;
            for (int x = 0; x < SIDE; ++x) {
                std::ranges::copy(color, image.pixel(x, y));
            }
        }
        return image;
    };
    KeptPictures kept;
    kept.get("large.png", paint);
    std::atomic<int> wholeReads = 0;
    // Read whole only where the kept rows of `file` cannot serve.
    const auto keptOrRead = [&](const char* file) {
        return Picture(
            SIDE, SIDE,
            [&] {
                ++wholeReads;
                return paint();
            },
            [&kept, file] { return kept.rows(file); });
    };
    const Picture picture = keptOrRead("large.png");
    const auto large = makeRef<Sprite>("large", Vec2{SIDE, SIDE}, picture);
    Canvas window(Canvas::LatePictures::LeftOut);
    // Each frame finds ready what the workers began in the one before, however busy the machine.
    const auto showFrame = [&](const Sprite& sprite) {
        BackgroundJob::waitForAll();
        window.begin(SCREEN.size());
        window.drawSprite(sprite, {}, SCREEN);
        image = Renderer::drawToImage(window);
        return !window.vertices().empty();
    };
    Atlas::instance().allowLateness();
    int framesSending = 0;
    for (; !showFrame(*large); ++framesSending) {
        ASSERT_LT(framesSending, 100) << "it never arrived";
    }
    EXPECT_GE(framesSending, 3) << "a frame sent more than its share";
    EXPECT_EQ(wholeReads, 0);
    EXPECT_EQ(kept.figures().unpackings, 1);
    EXPECT_EQ(at(50, 90), RED) << "the first band, at the top";
    EXPECT_EQ(at(50, 50), GREEN);
    EXPECT_EQ(at(50, 10), BLUE) << "the last band";

    // A smaller size of it, shrunk from the kept rows as they are read.
    constexpr int REDUCED = SIDE * 3 / 4;
    const Picture reduced(
        REDUCED, REDUCED,
        [&] {
            ++wholeReads;
            return paint().shrunk(REDUCED, REDUCED);
        },
        [&kept] { return kept.shrunkRows("large.png", REDUCED, REDUCED); });
    const auto smaller = makeRef<Sprite>("smaller", Vec2{REDUCED, REDUCED}, reduced);
    for (framesSending = 0; !showFrame(*smaller); ++framesSending) {
        ASSERT_LT(framesSending, 100) << "it never arrived";
    }
    EXPECT_GE(framesSending, 2) << "a frame sent more than its share";
    EXPECT_EQ(wholeReads, 0);
    EXPECT_EQ(at(50, 90), RED);
    EXPECT_EQ(at(50, 50), GREEN);
    EXPECT_EQ(at(50, 10), BLUE);

    // Not kept yet, or not the size of its place: decoded as before.
    const Picture unknown = keptOrRead("other.png");
    const auto other = makeRef<Sprite>("other", Vec2{SIDE, SIDE}, unknown);
    canvas.drawSprite(*other, {}, SCREEN);
    render();
    EXPECT_EQ(wholeReads, 1);
    EXPECT_EQ(at(50, 10), BLUE);
}

TEST_F(RendererTest, OfLargeLatePicturesKeptPackedOnlyTheOneSentAndTheNextHaveABandReadAhead) {
    // Each with a texture alone, and three of them within what is prepared ahead.
    constexpr int SIDE = 560;
    constexpr int COUNT = 4;
    /// Counts the pictures of which a band has been read; the first is slow to read.
    class CountedRows : public PictureRows {
    public:
        CountedRows(std::unique_ptr<PictureRows> rows, std::atomic<int>& read, bool isSlow)
            : rows_(std::move(rows)), read_(read), isSlow_(isSlow) {}
        int width() const override { return rows_->width(); }
        int height() const override { return rows_->height(); }
        bool read(int rows, uint8_t* into) override {
            if (std::exchange(isFirst_, false)) {
                ++read_;
                if (isSlow_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            return rows_->read(rows, into);
        }

    private:
        std::unique_ptr<PictureRows> rows_;
        std::atomic<int>& read_;
        bool isSlow_;
        bool isFirst_ = true;
    };
    KeptPictures kept;
    std::atomic<int> read = 0;
    Canvas window(Canvas::LatePictures::LeftOut);
    const auto showFrame = [&] {
        Atlas::instance().allowLateness();
        Renderer::drawToImage(window);
    };
    window.begin(SCREEN.size());
    // Claimed as late, as they are drawn.
    Atlas::instance().allowLateness();
    std::vector<Ref<Sprite>> walls;
    for (int i = 0; i < COUNT; ++i) {
        const std::string file = "wall" + std::to_string(i) + ".png";
        kept.get(file, [] { return Image(SIDE, SIDE); });
        const Picture picture(
            SIDE, SIDE, [] { return Image(SIDE, SIDE); },
            [&, file, i] { return std::make_unique<CountedRows>(kept.rows(file), read, i == 0); });
        walls.push_back(makeRef<Sprite>("wall", Vec2{SIDE, SIDE}, picture));
        window.drawSprite(*walls.back(), {}, SCREEN);
    }
    showFrame();
    BackgroundJob::waitForAll();
    EXPECT_EQ(read, 2);
    for (int frames = 0; Atlas::instance().isCatchingUp(); ++frames) {
        ASSERT_LT(frames, 100) << "they never arrived";
        BackgroundJob::waitForAll();
        showFrame();
    }
    BackgroundJob::waitForAll();
    EXPECT_EQ(read, COUNT);
}

TEST_F(RendererTest, ABakedPictureHasASizeForEachWindowThatDrawsItWholeAtItsShareOfTheScreen) {
    const Ref<Sprite> sprite = Sprite::get("loading/picture");
    const float width = float(sprite->picture().width());
    const float height = float(sprite->picture().height());
    // The share of its pixels that a window shows it at: a window of 540 by 960 on a screen of
    // 1080 by 1920, one of 972 by 1728, the whole screen, and a camera that leans in.
    for (const auto& [share, chosenShare] :
         std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {0.9f, 0.9f}, {1, 0.9f}, {1.1f, 1}}) {
        Atlas::instance().clear();
        const Picture& picture = sprite->pictureFor({width * share, height * share});
        EXPECT_NEAR(float(picture.width()), width * chosenShare, 1) << share;
    }
    Atlas::instance().clear();
}

TEST_F(RendererTest, ASpriteIsDrawnFromItsSmallestFittingSizeUntilTheAtlasStartsOver) {
    const auto plain = [](int side, Pixel color) {
        return makeSprite(side, [color](int, int) { return color; })->picture();
    };
    const auto sprite = makeRef<Sprite>("test", Vec2{64, 64}, plain(64, GREEN), SliceBorders(),
                                        std::nullopt, std::vector{plain(32, RED), plain(48, BLUE)});
    const auto drawnAt = [&](float side) {
        canvas.begin(SCREEN.size());
        canvas.drawSprite(*sprite, {}, {{}, {side, side}});
        render();
        return at(10, 10);
    };
    // What was shown stands in for one frame, until the larger size has arrived; a size once
    // chosen stays, even where a smaller would do.
    for (const auto& [side, color] : {std::pair(30.0f, RED),
                                      {50.0f, RED},
                                      {50.0f, BLUE},
                                      {30.0f, BLUE},
                                      {60.0f, BLUE},
                                      {60.0f, GREEN},
                                      {30.0f, GREEN}}) {
        EXPECT_EQ(drawnAt(side), color) << side;
    }
    // Once the atlas starts over, the half is enough again; shown large at once, the whole is
    // there in the first frame.
    Atlas::instance().clear();
    EXPECT_EQ(drawnAt(30), RED);
    EXPECT_EQ(drawnAt(60), RED);
    EXPECT_EQ(drawnAt(60), GREEN);
    Atlas::instance().clear();
    EXPECT_EQ(drawnAt(60), GREEN);
}

TEST_F(RendererTest, ASizeAloneIsGivenBackOnceTheLargerThatReplacedItHasArrived) {
    Atlas::instance().clear();
    const Ref<Sprite> sprite = largeInThreeSizes();
    const auto drawnAt = [&](float side) { return textureDrawnAt(*sprite, side); };
    const int half = drawnAt(500);
    EXPECT_EQ(drawnAt(1000), half);
    const int whole = drawnAt(1000);
    EXPECT_NE(whole, half);
    drawnAt(1000);
    EXPECT_TRUE(Atlas::instance().isGivenBack(half));
    EXPECT_FALSE(Atlas::instance().isGivenBack(whole));
    Atlas::instance().clear();
}

TEST_F(RendererTest, SpritesChangeSizeOneAtATimeSoThatFewHoldTwoSizesAtOnce) {
    Atlas::instance().clear();
    const Ref<Sprite> first = largeInThreeSizes();
    const Ref<Sprite> second = largeInThreeSizes();
    // Both drawn in each frame, as the walls of a room that the camera leans in on.
    const auto drawBothAt = [&](float side) {
        canvas.begin(SCREEN.size());
        const std::pair textures{first->pictureFor({side, side}).place().texture,
                                 second->pictureFor({side, side}).place().texture};
        canvas.drawSprite(*first, {}, {{}, {side, side}});
        canvas.drawSprite(*second, {}, {{}, {side, side}});
        render();
        return textures;
    };
    const auto [firstHalf, secondHalf] = drawBothAt(500);
    // The first grows, its half standing in; the second keeps its half until the first's larger
    // picture has arrived (a screenshot waits for it), and grows in the next frame.
    EXPECT_EQ(drawBothAt(1000), std::pair(firstHalf, secondHalf));
    const auto [firstWhole, stillHalf] = drawBothAt(1000);
    EXPECT_NE(firstWhole, firstHalf);
    EXPECT_EQ(stillHalf, secondHalf);
    const auto [firstAgain, secondWhole] = drawBothAt(1000);
    EXPECT_EQ(firstAgain, firstWhole);
    EXPECT_NE(secondWhole, secondHalf);
    EXPECT_TRUE(Atlas::instance().isGivenBack(firstHalf));
    drawBothAt(1000);
    EXPECT_TRUE(Atlas::instance().isGivenBack(secondHalf));
    Atlas::instance().clear();
}

TEST_F(RendererTest, AScreenshotBetweenFramesShowsEverySpriteAtTheSizeThatTheFramesComeTo) {
    // The parts of a hero shown small, as a camera then leans in on her: frame by frame each grows
    // in its turn, its smaller picture standing in, while a screenshot of a game that draws only
    // for screenshots would keep them small.
    Atlas::instance().clear();
    const std::array parts{largeInThreeSizes(), largeInThreeSizes()};
    const auto texturesDrawn = [&](Canvas& into, float side) {
        into.begin(SCREEN.size());
        for (const Ref<Sprite>& part : parts) {
            into.drawSprite(*part, {}, {{}, {side, side}});
        }
        Renderer::drawToImage(into);
        std::set<int> textures;
        for (const Canvas::Batch& batch : into.batches()) {
            textures.insert(batch.texture);
        }
        return textures;
    };
    const std::set<int> small = texturesDrawn(canvas, 500);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(texturesDrawn(canvas, 1000), small) << "one stands in, the other waits its turn";

    Canvas screenshot(Canvas::LatePictures::Settled);
    const std::set<int> grown = texturesDrawn(screenshot, 1000);
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_THAT(grown, testing::Each(testing::Not(testing::AnyOfArray(small))));
    texturesDrawn(canvas, 1000);
    texturesDrawn(canvas, 1000);
    EXPECT_EQ(texturesDrawn(canvas, 1000), grown) << "the sizes that the frames come to";
    EXPECT_EQ(texturesDrawn(screenshot, 1000), grown);
    Atlas::instance().clear();
}

TEST_F(RendererTest, WhileTheTexturesAloneAreFullWhatIsShownStaysEnlargedAndWhatIsNewFits) {
    Atlas::instance().clear();
    // A room whose pictures alone take the whole budget of those that may be enlarged.
    constexpr int ROOM = 2900;
    const auto room = makeRef<Sprite>("room", Vec2{ROOM, ROOM},
                                      Picture(ROOM, ROOM, [] { return Image(ROOM, ROOM); }));
    const Ref<Sprite> wall = largeInThreeSizes();
    const auto drawnAt = [&](const Sprite& sprite, float side, bool withRoom) {
        canvas.begin(SCREEN.size());
        if (withRoom) {
            canvas.drawSprite(*room, {}, {{}, {float(ROOM), float(ROOM)}});
        }
        const Picture& picture = sprite.pictureFor({side, side});
        canvas.drawSprite(sprite, {}, {{}, {side, side}});
        render();
        return picture.place().texture;
    };
    // A camera that leans in enlarges the half; a sprite grown from small to twice its half's
    // size takes the larger picture all the same.
    const int half = drawnAt(*wall, 500, true);
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(drawnAt(*wall, 850, true), half) << frame;
    }
    const Ref<Sprite> grown = largeInThreeSizes();
    const int grownHalf = drawnAt(*grown, 500, true);
    drawnAt(*grown, 1200, true);
    EXPECT_NE(drawnAt(*grown, 1200, true), grownHalf);
    // Shown for the first time, a sprite takes the size that it needs all the same.
    const Ref<Sprite> newcomer = largeInThreeSizes();
    EXPECT_EQ(newcomer->pictureFor({1000, 1000}).width(), 900);
    // Small pictures share the pages, and grow whatever the textures alone hold.
    const auto icon = makeRef<Sprite>(
        "icon", Vec2{64, 64}, Picture(64, 64, [] { return Image(64, 64); }), SliceBorders(),
        std::nullopt, std::vector{Picture(32, 32, [] { return Image(32, 32); })});
    drawnAt(*icon, 30, true);
    drawnAt(*icon, 60, true);
    drawnAt(*icon, 60, true);
    EXPECT_EQ(icon->pictureFor({60, 60}).width(), 64);
    // Once the room has gone, the wall grows, its half standing in until the larger has arrived.
    room->letGo();
    grown->letGo();
    EXPECT_EQ(drawnAt(*wall, 850, false), half);
    EXPECT_NE(drawnAt(*wall, 850, false), half);
    Atlas::instance().clear();
}

TEST_F(RendererTest, AnIconThatPopsKeepsItsPictureAndOneThatStaysEnlargedGrows) {
    Atlas::instance().clear();
    const auto iconOf = [](const char* name) {
        return makeRef<Sprite>(name, Vec2{64, 64}, Picture(64, 64, [] { return Image(64, 64); }),
                               SliceBorders(), std::nullopt,
                               std::vector{Picture(32, 32, [] { return Image(32, 32); })});
    };
    const Ref<Sprite> icon = iconOf("icon");
    // One frame of the game each, as an animation draws it.
    const auto widthDrawnAt = [&](const Sprite& sprite, float side) {
        runFrames();
        canvas.begin(SCREEN.size());
        canvas.drawSprite(sprite, {}, {{}, {side, side}});
        render();
        return sprite.pictureFor({side, side}).width();
    };
    ASSERT_EQ(widthDrawnAt(*icon, 30), 32);
    // Two pops as it lands, up to 1.4 times its half's size and back, with a pause between.
    for (int pop = 0; pop < 2; ++pop) {
        for (const float side : {34, 38, 42, 45, 42, 38, 34, 30}) {
            ASSERT_EQ(widthDrawnAt(*icon, side), 32) << pop << " at " << side;
        }
        for (int frame = 0; frame < 10; ++frame) {
            widthDrawnAt(*icon, 30);
        }
    }
    const int pagesBegun = Atlas::instance().pagesBegun();
    // Come to rest that large, it grows at once; a pulse that goes on grows in time.
    EXPECT_EQ(widthDrawnAt(*icon, 44), 32);
    EXPECT_EQ(widthDrawnAt(*icon, 44), 64);
    const Ref<Sprite> pulsing = iconOf("pulsing");
    widthDrawnAt(*pulsing, 30);
    int frames = 0;
    while (widthDrawnAt(*pulsing, frames % 2 == 0 ? 42 : 44) == 32 && frames < 60) {
        ++frames;
    }
    EXPECT_GE(frames, 25);
    EXPECT_LT(frames, 40);
    // A sprite drawn only now and then, as in a screenshot, grows as it is drawn.
    const Ref<Sprite> still = iconOf("still");
    widthDrawnAt(*still, 30);
    runFrames();
    widthDrawnAt(*still, 44);
    EXPECT_EQ(widthDrawnAt(*still, 44), 64);
    EXPECT_EQ(Atlas::instance().pagesBegun(), pagesBegun);
    Atlas::instance().clear();
}

TEST_F(RendererTest, ALargerSizeIsGivenBackOnceASmallerHasBeenEnoughForAWhile) {
    Atlas::instance().clear();
    const Ref<Sprite> sprite = largeInThreeSizes();
    const auto drawnAt = [&](float side) { return textureDrawnAt(*sprite, side); };
    // A camera that leans in and out again and again keeps the whole.
    const int whole = drawnAt(1200);
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(drawnAt(500), whole) << frame;
    }
    drawnAt(1200);
    int frames = 0;
    while (drawnAt(500) == whole) {
        ASSERT_LT(++frames, 200) << "the whole stayed";
    }
    EXPECT_GT(frames, 100);
    const int smaller = drawnAt(500);
    EXPECT_TRUE(Atlas::instance().isGivenBack(whole));
    // Needed again, the whole comes back, the smaller standing in until it has.
    EXPECT_EQ(drawnAt(1200), smaller);
    const int again = drawnAt(1200);
    EXPECT_NE(again, smaller);
    EXPECT_FALSE(Atlas::instance().isGivenBack(again));
    Atlas::instance().clear();
}

TEST_F(RendererTest, AShrunkImageAveragesWhatEachPixelCoversAndKeepsAPlainColour) {
    // Dark, then light, across and down.
    Image across(4, 2);
    Image down(2, 4);
    for (int i = 0; i < 2; ++i) {
        for (int j = 2; j < 4; ++j) {
            std::ranges::fill_n(across.pixel(j, i), Image::CHANNELS, 255);
            std::ranges::fill_n(down.pixel(i, j), Image::CHANNELS, 255);
        }
    }
    for (const Image& shrunk : {across.shrunk(3, 1), down.shrunk(1, 3)}) {
        EXPECT_THAT(std::vector(shrunk.pixels.begin(), shrunk.pixels.end()),
                    testing::ElementsAre(0, 0, 0, 0, 128, 128, 128, 128, 255, 255, 255, 255));
    }

    for (const auto& [from, to] : {std::pair(7, 5), {1680, 1260}, {9, 1}, {5, 5}}) {
        Image plain(from, 3);
        for (size_t i = 0; i < plain.pixels.size(); i += Image::CHANNELS) {
            std::ranges::copy(std::array<uint8_t, 4>{40, 90, 200, 255}, &plain.pixels[i]);
        }
        const Image result = plain.shrunk(to, 2);
        ASSERT_EQ(result.pixels.size(), size_t(to) * 2 * Image::CHANNELS);
        for (size_t i = 0; i < result.pixels.size(); i += Image::CHANNELS) {
            ASSERT_THAT(std::vector(&result.pixels[i], &result.pixels[i] + 4),
                        testing::ElementsAre(40, 90, 200, 255))
                << from << " to " << to;
        }
    }
}

TEST_F(RendererTest, ATextureAloneIsGivenBackOnceItsPictureIsLongUnseenAndTheRoomIsNeeded) {
    Atlas& atlas = Atlas::instance();
    atlas.clear();
    atlas.beginFrame(SCREEN.size());
    // Each has a texture to itself; two fit in what is kept, and three do not.
    constexpr int SIDE = 1800;
    const auto large = [] { return Picture(SIDE, SIDE, [] { return Image(); }); };
    const Picture shown = large();
    const Picture longest = large();
    const Picture shorter = large();
    const auto framesOf = [&](int count, std::initializer_list<const Picture*> drawn) {
        for (int i = 0; i < count; ++i) {
            atlas.beginFrame(SCREEN.size());
            for (const Picture* picture : drawn) {
                picture->place();
            }
        }
    };
    framesOf(1, {&shown, &longest, &shorter});
    const int longestTexture = longest.place().texture;
    framesOf(1, {&shown, &shorter});
    framesOf(119, {&shown});
    EXPECT_TRUE(atlas.takeReleases().empty());

    framesOf(10, {&shown});
    EXPECT_THAT(atlas.takeReleases(), testing::ElementsAre(longestTexture));
    EXPECT_TRUE(atlas.isGivenBack(longestTexture));
    EXPECT_FALSE(atlas.isGivenBack(shorter.place().texture));
    EXPECT_NE(longest.place().texture, longestTexture);
    EXPECT_FALSE(atlas.isGivenBack(longest.place().texture));
    atlas.clear();
}

TEST_F(RendererTest, WhatIsOffTheScreenIsNeverDecoded) {
    const Picture unseen(8, 8, []() -> Image { throw std::logic_error("decoded"); });
    canvas.drawPicture(unseen, Affine::from({200, 0}), SCREEN);
    render();
    EXPECT_TRUE(canvas.vertices().empty());
}

TEST_F(RendererTest, AMissingSpriteIsNamedAndOnlyPicturesDecode) {
    EXPECT_THAT([] { Sprite::get("ui/no_such"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("\"ui/no_such\"")));

    Image half(2, 1);
    half.pixels = {128, 0, 0, 128, 1, 2, 3, 255};
    const std::string png = half.encodePng();
    EXPECT_EQ(Image::decode(png).value().pixels, half.pixels);
    EXPECT_FALSE(Image::decode(png.substr(0, 40)));
    EXPECT_FALSE(Image::decode("<html>"));
}

} // namespace

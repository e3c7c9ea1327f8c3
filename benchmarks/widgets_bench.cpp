/*
 * Measures what a frame costs on a crowded screen: its time, its allocations, and the draw calls
 * and quads it yields. Each benchmark hands measureFrames a change to make before every frame, and
 * measureFrames builds a fresh CrowdedScreen for it. stillFrame changes nothing and so gives the
 * baseline for the other two.
 */
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int SPRITE_COUNT = 2000;
constexpr int LABEL_COUNT = 200;
constexpr int COLUMNS = 40;

/// A screen full of different sprites, with an outlined label on every tenth.
class CrowdedScreen : private Harness {
public:
    CrowdedScreen() {
        const std::vector<std::string> images = Sprite::names("icons/");
        const Ref<Panel> panel = Stage::createObject<Panel>("crowd");
        for (int i = 0; i < SPRITE_COUNT; ++i) {
            const Ref<SpriteWidget> sprite = panel->addChild<SpriteWidget>();
            sprite->setImage(images[i % images.size()]);
            sprite->setSize({60, 60});
            // Lays the sprites out in rows of 40: number 41 is in column 1, row 1, at x = 25 - 490
            // = -465 and y = 36 - 890 = -854.
            sprite->setPosition(Vec2(i % COLUMNS * 25 - 490, i / COLUMNS * 36 - 890));
            sprite->setDepth(i % 7);
            sprites.push_back(sprite);
            if (i % (SPRITE_COUNT / LABEL_COUNT) == 0) {
                const Ref<Label> label = sprite->addChild<Label>();
                label->setText("Level " + std::to_string(i));
                label->setOutlineWidth(3);
            }
        }
        // These frames run before the measured loop, so the work of first showing the screen is
        // not counted.
        runFrame();
        runFrame();
    }

    void runFrame() {
        runFrames();
        canvas.begin(UiRoot::REFERENCE_SIZE);
        UiRoot::draw(canvas);
    }

    std::vector<Ref<SpriteWidget>> sprites;
    Canvas canvas;
};

template <class Change>
void measureFrames(benchmark::State& state, Change change) {
    CrowdedScreen screen;
    size_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        const size_t before = allocationCount();
        change(screen, ++frame);
        screen.runFrame();
        allocations += allocationCount() - before;
    }
    // The frame number has grown by one per iteration, so it is the divisor for the mean. Draw
    // calls and quads are no means: they are what the canvas holds after the last frame.
    state.counters["allocations"] = static_cast<double>(allocations) / frame;
    state.counters["drawCalls"] = static_cast<double>(screen.canvas.batches().size());
    state.counters["quads"] = static_cast<double>(screen.canvas.vertices().size() / 4);
}

void stillFrame(benchmark::State& state) {
    measureFrames(state, [](CrowdedScreen&, int) {});
}

void everythingMoves(benchmark::State& state) {
    measureFrames(state, [](CrowdedScreen& screen, int frame) {
        for (const Ref<SpriteWidget>& sprite : screen.sprites) {
            // Odd frames step left and even ones back right, so the sprites do not drift however
            // many iterations run.
            sprite->setX(sprite->position().x + (frame % 2 == 0 ? 1.0f : -1.0f));
        }
    });
}

void depthsChange(benchmark::State& state) {
    measureFrames(state, [](CrowdedScreen& screen, int frame) {
        // The first sprite starts at depth 0 and the frames at 1, so each frame sets a depth other
        // than the last: 1, 2, up to 6, then 0.
        screen.sprites.front()->setDepth(frame % 7);
    });
}

BENCHMARK(stillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(everythingMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(depthsChange)->Unit(benchmark::kMillisecond);

} // namespace

#include "app/scenes/game_scene.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "platform/base/clock.h"
#include "platform/device/application.h"
#include "platform/device/engine.h"
#include "platform/device/window.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

#include "bare_quad_loop.h"
#include "targets.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int FRAMES = 1800;
constexpr Point HELD{3, 3, 0};
/// The board's frame against the bare loop of its quads, and the share of their pixels alike.
constexpr double RATIO_TARGET = 1.2;
constexpr double ALIKE_TARGET = 98;

/// Every cell of both floors holds something, and most of it pulses, shines or counts down.
void fillBoard() {
    constexpr const char* ITEMS[] = {"makeupspa-creator:4", "coins-item:4", "makeup-item:2",
                                     "chest-gift-furniture:1", "hats-item:3"};
    OpenBoard board;
    board.unlockClouds();
    size_t index = 0;
    for (const MergeCell& cell : board.table()) {
        if (board.mechanics().getCell(cell.coordinates)) {
            const auto cover = ++index % 9 == 0  ? BlockingLayerType::VideoBubble
                               : index % 11 == 0 ? BlockingLayerType::BlockedVisible
                                                 : BlockingLayerType::None;
            board.put(cell.coordinates, ITEMS[index % std::size(ITEMS)], cover);
        }
    }
    board.put(HELD, "makeup-item:2");
}

double cpuMilliseconds(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// Nothing when the board came up whole; otherwise what went wrong, as a board whose layout did
/// not load leaves a frame of a quad or two, which would be measured as if it were the board.
std::string openFullBoard(LoadedGame& game) {
    LoadedGame::setPlayerLevel(60);
    fillBoard();
    game.takeErrors();
    mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
    game.runFor(4);
    const std::vector<std::string> errors = game.takeErrors();
    if (!errors.empty()) {
        return fmt::format("the board logged {}", fmt::join(errors, "; "));
    }
    if (!dynamic_cast<MergeLevelScene*>(GameScene::activeScene())) {
        return "the board did not open";
    }
    return {};
}

/// Every widget laid out in every frame, as the frame did before it laid out only what changed.
void layOutWholly() {
    for (const Ref<SceneObject>& root : Stage::roots()) {
        root->noteLayoutChange();
    }
}

/// Half a minute of that board with its panels, while an item is dragged round it, or untouched
/// (rest: 1). With wholly: 1, each frame lays out every widget.
void BoardSceneFrame(benchmark::State& state) {
    const bool atRest = state.range(0) == 1;
    const bool wholly = state.range(1) == 1;
    LoadedGame game;
    Screen::setSize(UiRoot::REFERENCE_SIZE);
    if (const std::string fault = openFullBoard(game); !fault.empty()) {
        failRun(state, "BoardSceneFrame", fault);
        return;
    }
    const auto& scene = dynamic_cast<MergeLevelScene&>(*GameScene::activeScene());
    const Vec2 start = scene.mergeAnimation().tableRenderingInfo().tablePointToRealWorldSpace(HELD);
    if (!atRest) {
        game.touch(InputEvent::Type::Press, start);
    }

    Canvas canvas;
    std::vector<double> times;
    size_t drawCalls = 0;
    double updateMs = 0;
    const UiRoot::LayoutCost layoutBefore = UiRoot::layoutCost();
    for (auto _ : state) {
        const double before = cpuMilliseconds();
        if (!atRest) {
            const float angle = static_cast<float>(times.size()) / 20;
            game.touch(InputEvent::Type::Move,
                       start + Vec2{std::cos(angle), std::sin(angle)} * 300);
        }
        if (wholly) {
            layOutWholly();
        }
        game.runFrames();
        updateMs += cpuMilliseconds() - before;
        canvas.begin(UiRoot::REFERENCE_SIZE);
        UiRoot::draw(canvas);
        times.push_back(cpuMilliseconds() - before);
        drawCalls = std::max(drawCalls, canvas.batches().size());
    }
    std::ranges::sort(times);
    state.counters["medianMs"] = times[times.size() / 2];
    state.counters["p99Ms"] = times[times.size() * 99 / 100];
    state.counters["drawCalls"] = static_cast<double>(drawCalls);
    state.counters["quads"] = static_cast<double>(canvas.vertices().size() / 4);
    const UiRoot::LayoutCost layout = UiRoot::layoutCost();
    state.counters["layoutShare%"] = 100 * (layout.cpuMs - layoutBefore.cpuMs) / updateMs;
    state.counters["laidOutPerFrame"] =
        static_cast<double>(layout.objects - layoutBefore.objects) / FRAMES;
}
BENCHMARK(BoardSceneFrame)
    ->ArgNames({"rest", "wholly"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(FRAMES)
    ->Unit(benchmark::kMillisecond);

/// The CPU of all threads where a graphics card is played by software; with a real one, the wait.
template <class Draw>
double costOfDrawing(Draw draw) {
    const Stopwatch watch;
    const double before = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    draw();
    glFinish();
    const double cpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - before;
    const std::string_view card = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return card.starts_with("llvmpipe") ? cpu : watch.elapsedSeconds() * 1e3;
}

/// The share of the pixels in which the two frames differ by no more than a soft edge or a grey
/// would: a bare loop that fills fewer pixels, or shows other pictures, is no yardstick.
double shareAlike(const Image& one, const Image& other) {
    constexpr int MOST_APART = 48;
    if (one.pixels.size() != other.pixels.size()) {
        return 0;
    }
    size_t alike = 0;
    for (size_t i = 0; i < one.pixels.size(); i += Image::CHANNELS) {
        bool isAlike = true;
        for (size_t channel = i; channel < i + Image::CHANNELS; ++channel) {
            isAlike =
                isAlike && std::abs(one.pixels[channel] - other.pixels[channel]) <= MOST_APART;
        }
        alike += isAlike ? 1 : 0;
    }
    return double(alike) * Image::CHANNELS / double(one.pixels.size());
}

Image windowPixels(Vec2 size) {
    Image image(int(size.x), int(size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipVertically();
    return image;
}

/// How many times over the quads cover the canvas: the pixels that a frame drawn whole blends.
double layersOf(const Canvas& canvas) {
    const Vec2 size = canvas.pixelSize();
    const std::span<const Canvas::Vertex> corners = canvas.vertices();
    double covered = 0;
    for (size_t quad = 0; quad + 4 <= corners.size(); quad += 4) {
        float left = size.x, bottom = size.y, right = 0, top = 0;
        for (size_t corner = quad; corner < quad + 4; ++corner) {
            left = std::min(left, corners[corner].x);
            right = std::max(right, corners[corner].x);
            bottom = std::min(bottom, corners[corner].y);
            top = std::max(top, corners[corner].y);
        }
        covered += double(std::max(0.0f, std::min(right, size.x) - std::max(left, 0.0f))) *
                   double(std::max(0.0f, std::min(top, size.y) - std::max(bottom, 0.0f)));
    }
    return covered / double(size.x * size.y);
}

/// That board from its widgets to its pixels, in a window of the game's at the desktop's size or a
/// small one, in turns with a bare loop over the same quads, which must show nearly the same frame.
/// The window is a real one where there is a display, as under the benchmarks' virtual one.
void BoardAgainstBareLoop(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY") || !*SDL_getenv("DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", true);
    }
    const Window window("Glamfold", Vec2{float(state.range(0)), float(state.range(1))});
    LoadedGame game;
    if (const std::string fault = openFullBoard(game); !fault.empty()) {
        failRun(state, "BoardAgainstBareLoop", fault);
        return;
    }

    Canvas bareCanvas;
    Atlas::instance().clear();
    Engine::draw(bareCanvas);
    const BareQuadLoop bareLoop(bareCanvas);
    Atlas::instance().clear();

    Canvas canvas;
    std::vector<double> own;
    std::vector<double> bare;
    for (auto _ : state) {
        own.push_back(costOfDrawing([&] {
            Engine::draw(canvas);
            // As the window draws a frame that changes everything.
            const std::vector whole{canvas.area()};
            if (window.drawsIntoBackBuffer()) {
                Renderer::drawIntoBackBuffer(canvas, whole, {});
            } else {
                Renderer::drawToWindow(canvas, whole, {});
            }
        }));
        bare.push_back(costOfDrawing([&] { bareLoop.draw(); }));
    }
    std::ranges::sort(own);
    std::ranges::sort(bare);
    state.counters["ownMs"] = own[own.size() / 2];
    state.counters["bareMs"] = bare[bare.size() / 2];
    state.counters["ratio"] = state.counters["ownMs"] / state.counters["bareMs"];
    state.counters["drawCalls"] = static_cast<double>(canvas.batches().size());
    state.counters["layers"] = layersOf(canvas);
    const Image ownFrame = Renderer::readWindowFrame();
    bareLoop.draw();
    state.counters["pixelsAlike%"] =
        100 * shareAlike(ownFrame, windowPixels(bareCanvas.pixelSize()));
    holdToTargets(state, "BoardAgainstBareLoop",
                  {{"ratio", RATIO_TARGET}, {"pixelsAlike%", ALIKE_TARGET, false}});
}
BENCHMARK(BoardAgainstBareLoop)
    ->ArgNames({"width", "height"})
    ->Args({972, 1728})
    ->Args({540, 960})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

} // namespace

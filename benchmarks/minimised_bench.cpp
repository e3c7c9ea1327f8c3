/*
 * Counts the frames that the main loop makes while its window is minimised, against a target of
 * none. Both events go through SDL's queue: the minimising before the loop starts, the quit from a
 * second thread.
 */
#include "platform/base/main_loop.h"
#include "platform/device/engine.h"
#include "platform/device/window.h"
#include "support/harness.h"
#include "targets.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <thread>

namespace {

void tellWindow(SDL_EventType type, SDL_WindowEventID change = SDL_WINDOWEVENT_NONE) {
    SDL_Event event{.window = {.type = type, .event = Uint8(change)}};
    SDL_PushEvent(&event);
}

/// The game's own loop, in a window that is minimised and closed a second later.
void MinimisedSecond(benchmark::State& state) {
    const Harness harness;
    // Set before the window is made, as SDL picks its driver when video starts.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", true);
    Window window("Glamfold", std::nullopt);
    const int64_t framesBefore = MainLoop::frameCount();
    for (auto _ : state) {
        tellWindow(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        // Started first because runIn holds this thread until the quit arrives.
        const std::jthread player([] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            tellWindow(SDL_QUIT);
        });
        Engine::runIn(window);
    }
    Engine::setPaused(false);
    state.counters["frames"] = static_cast<double>(MainLoop::frameCount() - framesBefore);
    holdToTargets(state, "MinimisedSecond", {{"frames", 0}});
}
BENCHMARK(MinimisedSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

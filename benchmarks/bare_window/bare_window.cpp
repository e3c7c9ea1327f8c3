// The yardstick of the game's memory: the least program that shows a window as the game does, an
// OpenGL ES 3 window of the same size, cleared and swapped sixty times a second. What it holds is
// what the window, the graphics driver and the libraries cost before the game draws anything.
//
//     glamfold-bare-window WIDTHxHEIGHT SECONDS
//
// It runs under whatever video driver SDL is given, so that it stands beside a run of the game
// under the same one, and ends after the seconds or at SIGTERM.

#include "platform/render/software_threads.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

volatile std::sig_atomic_t isStopped = 0;

int fail(const char* what) {
    std::fprintf(stderr, "glamfold-bare-window: %s: %s\n", what, SDL_GetError());
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    double seconds = 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0 || std::sscanf(argv[2], "%lf", &seconds) != 1) {
        std::fprintf(stderr, "usage: glamfold-bare-window WIDTHxHEIGHT SECONDS\n");
        return EXIT_FAILURE;
    }
    std::signal(SIGTERM, [](int) { isStopped = 1; });
    // As many of a software renderer's threads as the game's window of this size has.
    setSoftwareThreadsFor(width, height);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail("no video");
    }
    // The attributes of the game's own window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("Glamfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        return fail("no OpenGL ES 3 window");
    }
    SDL_GL_SetSwapInterval(1);

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(1'000'000 / 60);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    for (auto next = Clock::now(); !isStopped && next < end; next += frame) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            isStopped = isStopped || event.type == SDL_QUIT;
        }
        glClearColor(0.29f, 0.15f, 0.32f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // Without a display's vertical sync, as under a virtual one, the loop keeps the pace
        // itself.
        std::this_thread::sleep_until(next + frame);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}

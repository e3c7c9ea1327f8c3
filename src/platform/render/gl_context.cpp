/*
 * Opens an SDL window with an OpenGL ES 3 context, for the desktop or off screen, and finds out
 * whether parts of its back buffer can be copied to the window. Both factories start video and
 * choose the software threads before the private constructor runs, since hints and attributes
 * count only when set ahead of the step they govern. The constructor leaves its context current,
 * and the driver queries after it rely on that. Either the GLX pointers are all found or
 * copySubBuffer_ stays null, and showParts and surfaceSize hang on that one pointer.
 */
#include "platform/render/gl_context.h"

#include "platform/render/software_threads.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr Vec2 INITIAL_SIZE{64, 64};

bool startVideo() {
    // SDL reads this hint as it starts, so it has to come first: otherwise SIGINT and SIGTERM
    // would become quit events instead of ending the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool isDisplayNamed() {
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
}

/// When it cannot reach the display, SDL falls back on drivers that show nothing.
bool isOnRealDisplay() {
    // SDL gives null before video has started, and a std::string cannot be built from that, so
    // openWindow asks this only after startVideo has succeeded.
    const std::string driver = SDL_GetCurrentVideoDriver();
    return (driver != "offscreen" && driver != "dummy") || SDL_getenv("SDL_VIDEODRIVER");
}

} // namespace

/// For the leak checker: SDL loses a message of the desktop bus when it starts.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

std::unique_ptr<GlContext> GlContext::openWindow(const char* title, std::optional<Vec2> size) {
    if (!isDisplayNamed() || !startVideo() || !isOnRealDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(
            "There is no display to open a window on. Start the game from a graphical desktop.");
    }
    // Without a size of its own the window may come to fill the desktop.
    SDL_DisplayMode desktop{};
    if (size) {
        setSoftwareThreadsFor(int(size->x), int(size->y));
    } else if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // If the desktop's mode cannot be read, this is skipped and the window opens all the same.
        setSoftwareThreadsFor(desktop.w, desktop.h);
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<GlContext>(new GlContext(title, size.value_or(INITIAL_SIZE)));
}

std::unique_ptr<GlContext> GlContext::openOffscreen() {
    // At this priority the hint outranks an SDL_VIDEODRIVER from the environment, which a plain
    // hint would not.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    setSoftwareThreadsFor(int(INITIAL_SIZE.x), int(INITIAL_SIZE.y));
    if (!startVideo()) {
        throw std::runtime_error(std::string("Cannot draw off screen: ") + SDL_GetError());
    }
    return std::unique_ptr<GlContext>(new GlContext("", INITIAL_SIZE));
}

bool GlContext::isAnyCurrent() {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext();
}

GlContext::GlContext(const char* title, Vec2 size) {
    // SDL uses these when it creates the window and the context, so they are all set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    window_ = SDL_CreateWindow(
        title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        // Copied before the clean-up, which may replace SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("The game needs OpenGL ES 3, which is not available: " + reason);
    }
    // The driver stays loaded to the end: unloaded, all that it keeps would count as leaked.
    SDL_GL_LoadLibrary(nullptr);
    // openOffscreen passes an empty title, which skips the search and leaves canShowParts false.
    if (*title) {
        findCopySubBuffer();
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    isDrawnBySoftware_ =
        renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                     std::strstr(renderer, "Software Rasterizer"));
}

void GlContext::findCopySubBuffer() {
    // Only an X11 window whose context is GLX's, and a driver that offers the copy.
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using Extensions = const char* (*)(void*, int);
    const std::string driver = SDL_GetCurrentVideoDriver();
    const auto currentContext =
        reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    // On X11 the context may also come from EGL; GLX then does not report SDL's context as its
    // current one.
    if (driver != "x11" || !currentContext || currentContext() != context_) {
        return;
    }
    const auto display =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto drawable =
        reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!display || !drawable || !extensions || !display()) {
        return;
    }
    const char* offered = extensions(display(), 0);
    // The lookup may give a pointer even for a function that the driver does not support, so the
    // extension list decides.
    if (!offered || !std::strstr(offered, "GLX_MESA_copy_sub_buffer")) {
        return;
    }
    // Found before the copy, so that a copySubBuffer_ that is set means that surfaceSize can call
    // this one too.
    queryDrawable_ = reinterpret_cast<QueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
    if (!queryDrawable_) {
        return;
    }
    display_ = display();
    drawable_ = drawable();
    copySubBuffer_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
}

// The pointer is called unchecked, so canShowParts must be true.
void GlContext::showParts(std::span<const Rect> boxes) const {
    for (const Rect& box : boxes) {
        // Rounded outward, so that pixels partly inside are shown too: a box from 10.4 to 20.2
        // starts at 10 and is 21 - 10 = 11 wide.
        const int left = int(std::floor(box.min.x));
        const int bottom = int(std::floor(box.min.y));
        copySubBuffer_(display_, drawable_, left, bottom, int(std::ceil(box.max.x)) - left,
                       int(std::ceil(box.max.y)) - bottom);
    }
}

Vec2 GlContext::surfaceSize() const {
    if (!canShowParts()) {
        return {};
    }
    constexpr int WIDTH = 0x801D;
    constexpr int HEIGHT = 0x801E;
    unsigned int width = 0;
    unsigned int height = 0;
    queryDrawable_(display_, drawable_, WIDTH, &width);
    queryDrawable_(display_, drawable_, HEIGHT, &height);
    return {float(width), float(height)};
}

GlContext::~GlContext() {
    // The context goes first, while the window it draws to still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

/*
 * Opens the game's SDL window on a GL context, turns its events into input and puts the canvas on
 * the screen. `poll` drains the event queue: keys, pointer and text become `InputEvent`s, while
 * window events change `isMinimized_`, `needsPresent_` and the measured size. `present` reads
 * `needsPresent_` to choose between showing only the changed parts and drawing anew with a buffer
 * swap, and clears it after the swap. `measure` passes the surface's size to `Screen`, which
 * `toPixels` relies on to place the pointer. `rememberPlace` writes the lines that `showAt` reads
 * when a later window opens with the same place file.
 */
#include "platform/device/window.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"
#include "platform/device/resources.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_context.h"
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <unistd.h>

namespace {

// In the desktop's points. It is the window's minimum, the 9:16 shape that `sizeForDesktop` scales
// up, and the least size accepted from a place file.
constexpr Vec2 SMALLEST_SIZE{270, 480};
constexpr float SHARE_OF_DESKTOP = 0.9f;
constexpr Color BACKGROUND = Color::fromRgb(0x4A2752);
constexpr const char* ICON = "sprites/icons/crystal.png";

// Not owned. The constructor sets it as its last step, so `current` gives null until the window is
// ready.
Window* openWindow = nullptr;

Vec2 sizeForDesktop() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
        return SMALLEST_SIZE * 2;
    }
    // A usable height of 1080 gives 1080 * 0.9 / 480 = 2.025, so about 546 by 972. Below about 533
    // the factor stays at 1 and the smallest size is used.
    return SMALLEST_SIZE * std::max(1.0f, float(desktop.h) * SHARE_OF_DESKTOP / SMALLEST_SIZE.y);
}

void setIcon(SDL_Window* window) {
    // An icon that cannot be loaded gives null, and the window keeps its default one.
    if (SDL_Surface* icon = IMG_Load(Window::iconPath().c_str())) {
        SDL_SetWindowIcon(window, icon);
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_FreeSurface(icon);
    }
}

/// The place file's lines, "name=value"; a line of another shape is passed over.
std::map<std::string, int, std::less<>> readNumbers(const std::string& path) {
    std::map<std::string, int, std::less<>> numbers;
    for (const std::string& line : Strings::split(Files::read(path).value_or(""), '\n')) {
        const size_t split = line.find('=');
        if (split == line.npos) {
            continue;
        }
        if (const std::optional<int> number = Strings::parseInt(line.substr(split + 1))) {
            // When a name occurs twice, the later line wins. A value that does not parse as a
            // number leaves the name unset.
            numbers.insert_or_assign(line.substr(0, split), *number);
        }
    }
    return numbers;
}

// Edges may touch: a window exactly as large as the usable area is held by it.
bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// Whether some display shows all of the window, and whether one could hold its size.
struct Fit {
    bool isPlaceShown = false;
    bool isSizeHeld = false;
};

// The answers are gathered over all displays, and each display must hold the window by itself: one
// that straddles two is not shown by either. On a single display 1920 wide, a window 540 wide at x
// 1700 ends at 2240, so its place is lost though its size is still held. A place that is shown
// implies a size that is held.
Fit fitOnDesktop(const SDL_Rect& window) {
    Fit fit;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
            continue;
        }
        fit.isPlaceShown = fit.isPlaceShown || holds(usable, window);
        fit.isSizeHeld = fit.isSizeHeld || (window.w <= usable.w && window.h <= usable.h);
    }
    return fit;
}

bool isAlt(const SDL_KeyboardEvent& key) {
    return (key.keysym.mod & KMOD_ALT) != 0;
}

std::optional<InputEvent> translateKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
        // Holding Escape down gives a single Back, where a held Backspace or Enter goes on
        // repeating.
        return key.repeat ? std::nullopt : std::optional(InputEvent{InputEvent::Type::Back});
    case SDLK_BACKSPACE:
        return InputEvent{InputEvent::Type::Backspace};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return InputEvent{InputEvent::Type::Enter};
    default:
        return std::nullopt;
    }
}

} // namespace

Window::Window(const char* title, std::optional<Vec2> size, std::string placeFile)
    : context_(GlContext::openWindow(title, size)), placeFile_(std::move(placeFile)) {
    SDL_Window* window = context_->window();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetWindowMinimumSize(window, int(SMALLEST_SIZE.x), int(SMALLEST_SIZE.y));
    // Comes before `measure`, so that the size taken there is that of the window as shown.
    showAt(size);
    SDL_GL_SetSwapInterval(1);
    measure();
    openWindow = this;
}

void Window::showAt(std::optional<Vec2> size) {
    SDL_Window* window = context_->window();
    // A size given by the caller sets aside the whole place file, the full screen included.
    const auto saved = size || placeFile_.empty() ? std::map<std::string, int, std::less<>>()
                                                  : readNumbers(placeFile_);
    const auto number = [&saved](std::string_view name) {
        // The map's transparent comparison finds a `string_view` without building a string for it.
        const auto found = saved.find(name);
        return found == saved.end() ? std::optional<int>() : found->second;
    };
    const std::optional<int> x = number("x");
    const std::optional<int> y = number("y");
    const std::optional<int> width = number("width");
    const std::optional<int> height = number("height");
    // An empty optional compares less than any number, so a missing width or height fails here as
    // one too small does. All four numbers must be there before any is dereferenced below.
    const bool isSizeSaved =
        width >= int(SMALLEST_SIZE.x) && height >= int(SMALLEST_SIZE.y) && x && y;
    const Fit fit = isSizeSaved ? fitOnDesktop({*x, *y, *width, *height}) : Fit{};
    if (fit.isSizeHeld) {
        SDL_SetWindowSize(window, *width, *height);
    } else {
        const Vec2 wanted = size ? *size : sizeForDesktop();
        SDL_SetWindowSize(window, int(wanted.x), int(wanted.y));
    }
    // Centred first. A saved place replaces this after the window is shown, and one that no longer
    // fits leaves the window centred at its saved size.
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    setIcon(window);
    SDL_ShowWindow(window);
    if (fit.isSizeHeld && fit.isPlaceShown) {
        SDL_SetWindowPosition(window, *x, *y);
    }
    // Done last, as `toggleFullScreen` first records the windowed place, which must already be
    // set. A missing entry compares unequal to 1.
    if (number("fullScreen") == 1) {
        toggleFullScreen();
    }
}

Window::~Window() {
    openWindow = nullptr;
    // Runs before the members are destroyed, so the GL context still exists while the renderer
    // shuts down.
    Renderer::shutDown();
}

Window* Window::current() {
    return openWindow;
}

void Window::showFatalError(const std::string& message) {
    // Whoever started the game from a terminal or a script reads the message there.
    const bool wasStartedFromDesktop = SDL_getenv("XDG_CURRENT_DESKTOP") && !SDL_getenv("TERM");
    if (wasStartedFromDesktop && !isatty(STDERR_FILENO)) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glamfold", message.c_str(), nullptr);
    }
}

std::vector<InputEvent> Window::poll(int waitMs) {
    if (waitMs > 0) {
        // With a null event SDL leaves what arrived in the queue, so the loop below still receives
        // it.
        SDL_WaitEventTimeout(nullptr, waitMs);
    }
    std::vector<InputEvent> input;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            Application::quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(event);
        } else if (std::optional<InputEvent> translated = translate(event)) {
            input.push_back(std::move(*translated));
        }
    }
    return input;
}

void Window::wake() {
    // An event that nothing reads but the wait.
    SDL_Event event{};
    // `translate` gives nothing for this type, so it ends the wait without becoming input.
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void Window::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // A hidden window counts as minimized too, until it is shown, restored or maximized.
        isMinimized_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        isMinimized_ = false;
        needsPresent_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        measure();
        needsPresent_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        needsPresent_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Log::guard([] { Application::focusGained().emit(); });
        break;
    default:
        break;
    }
}

std::optional<InputEvent> Window::translate(const SDL_Event& event) {
    using enum InputEvent::Type;
    switch (event.type) {
    case SDL_KEYDOWN:
        if (const SDL_Keycode key = event.key.keysym.sym;
            key == SDLK_F11 || (isAlt(event.key) && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            // A repeat does not toggle again, but is still swallowed, so that holding Alt+Enter
            // sends no Enter to the game.
            if (!event.key.repeat) {
                toggleFullScreen();
            }
            return std::nullopt;
        }
        return translateKey(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        pointer_ = toPixels(event.button.x, event.button.y);
        return InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? Press : Release, pointer_};
    case SDL_MOUSEMOTION:
        pointer_ = toPixels(event.motion.x, event.motion.y);
        return InputEvent{Move, pointer_};
    case SDL_MOUSEWHEEL:
        // The wheel acts where the pointer was last seen, kept from the latest motion or left
        // click.
        return InputEvent{Wheel, pointer_, {event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_TEXTINPUT:
        return InputEvent{.type = Text, .text = event.text.text};
    default:
        return std::nullopt;
    }
}

// SDL tells the pointer in the window's points from the top left, while the result is in screen
// pixels from the bottom left. In a window of 540 by 960 points with a screen of 1080 by 1920
// pixels, (135, 240) becomes (0.25, 0.75) of the screen, which is (270, 1440).
Vec2 Window::toPixels(int x, int y) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(context_->window(), &width, &height);
    return Vec2{float(x) / float(width), 1 - float(y) / float(height)} * Screen::size();
}

void Window::measure() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(context_->window(), &width, &height);
    // SDL can tell a size that the display server has not given the window, as when there is no
    // window manager to fill the screen with it: the surface is what is shown.
    const Vec2 surface = context_->surfaceSize();
    Screen::setSize(surface.x > 0 && surface.y > 0 ? surface : Vec2{float(width), float(height)});
}

void Window::present(const Canvas& canvas, std::span<const Rect> changes) {
    const Rect whole = canvas.area();
    const bool isWhole = needsPresent_ || (changes.size() == 1 && changes.front() == whole);
    // The order matters: `doPartsFit` keeps its first answer, so it must not be asked before
    // enough swaps have passed. A new window swaps for its first three presents, and the fourth is
    // the first that may show parts.
    const bool canShowParts = swapsSinceLoss_ >= SWAPS_BEFORE_PARTS && doPartsFit(canvas);
    if (canShowParts && context_->showsWholeInParts() && !needsPresent_) {
        // The back buffer goes on holding what the window shows, as no swap comes between.
        const bool isDrawnWhole = Renderer::drawIntoBackBuffer(canvas, changes, BACKGROUND);
        context_->showParts(isDrawnWhole ? std::span(&whole, 1) : changes);
        return;
    }
    // `isWhole` includes `needsPresent_`, so neither path that skips the swap can leave that flag
    // set.
    if (!isWhole && canShowParts) {
        // The rest of the window keeps what it shows.
        Renderer::drawChangesToWindow(canvas, changes, BACKGROUND);
        context_->showParts(changes);
        return;
    }
    Renderer::drawToWindow(canvas, isWhole ? std::span(&whole, 1) : changes, BACKGROUND);
    SDL_GL_SwapWindow(context_->window());
    if (needsPresent_) {
        // The swap just made is the first since the loss. The fit is forgotten because the surface
        // may have changed size, and is asked again once the buffers settle.
        swapsSinceLoss_ = 1;
        doPartsFit_.reset();
    } else {
        ++swapsSinceLoss_;
    }
    needsPresent_ = false;
}

bool Window::doPartsFit(const Canvas& canvas) {
    // The answer is kept until the next loss, so the warning is logged once for each time the
    // buffers settle, not in every frame.
    if (!doPartsFit_) {
        // With no window manager, a window told to fill the screen keeps its size though SDL gives
        // the new one, and the display server refuses parts of a larger back buffer.
        doPartsFit_ = context_->canShowParts() && context_->surfaceSize() == canvas.pixelSize();
        if (context_->canShowParts() && !*doPartsFit_) {
            Log::warning("[Application] The window is not the size that it was given; it is "
                         "shown whole each frame");
        }
    }
    return *doPartsFit_;
}

bool Window::drawsIntoBackBuffer() const {
    return context_->showsWholeInParts();
}

Image Window::shownPixels() const {
    return Renderer::readWindowFrame();
}

Image Window::drawnWhole(const Canvas& canvas) const {
    return Renderer::drawWholeWhereShown(canvas, BACKGROUND);
}

int Window::refreshRate() const {
    constexpr int UNTOLD = 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(context_->window());
    // SDL gives a rate of 0 where the display does not specify one.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return UNTOLD;
    }
    return mode.refresh_rate;
}

void Window::minimize() {
    SDL_MinimizeWindow(context_->window());
}

void Window::raise() {
    SDL_RestoreWindow(context_->window());
    SDL_RaiseWindow(context_->window());
}

bool Window::isInFront() const {
    const Uint32 flags = SDL_GetWindowFlags(context_->window());
    // `isMinimized_` adds the hidden state, which the two flags tested here do not cover.
    return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0 &&
           !isMinimized_;
}

std::string Window::iconPath() {
    return Resources::path(ICON).value_or("");
}

bool Window::isFullScreen() const {
    // The desktop kind of full screen includes this bit, so the test holds for both kinds.
    return (SDL_GetWindowFlags(context_->window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::toggleFullScreen() {
    const bool wasFullScreen = isFullScreen();
    if (!wasFullScreen) {
        // Taken before the switch, since afterwards `place` would give the full screen's own
        // bounds.
        windowed_ = place();
    }
    if (SDL_SetWindowFullscreen(context_->window(),
                                wasFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::warning("[Application] Cannot switch the full screen: {}", SDL_GetError());
        return;
    }
    // Measured at once, so that `Screen::size` is right before the size event has been polled.
    measure();
    needsPresent_ = true;
}

Window::Place Window::place() const {
    Place place;
    SDL_GetWindowPosition(context_->window(), &place.x, &place.y);
    SDL_GetWindowSize(context_->window(), &place.width, &place.height);
    // A window is placed by the corner of its frame, but tells where its content starts.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(context_->window(), &top, &left, nullptr, nullptr) == 0) {
        // Content at (110, 137) with a border of 10 on the left and 37 on top gives a frame corner
        // of (100, 100). Without this, each reopening would shift the window by its borders. Where
        // the borders cannot be told, the position stays as it is.
        place.x -= left;
        place.y -= top;
    }
    return place;
}

void Window::rememberPlace() const {
    if (placeFile_.empty()) {
        return;
    }
    const bool isFull = isFullScreen();
    // In the full screen the place from before the switch is kept, so that the next window has a
    // windowed size to return to.
    const Place windowed = isFull && windowed_ ? *windowed_ : place();
    const std::string text =
        fmt::format("x={}\ny={}\nwidth={}\nheight={}\nfullScreen={}\n", windowed.x, windowed.y,
                    windowed.width, windowed.height, int(isFull));
    if (!Files::write(placeFile_, text)) {
        Log::warning("[Application] Cannot keep where the window stands in {}", placeFile_);
    }
}

void Window::setScreenSaverAllowed(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

std::string Window::clipboardText() const {
    // SDL allocates the text and expects `SDL_free`. The returned string is copied from it before
    // the pointer releases it.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void Window::openOnDesktop(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("[Application] Cannot open {}: {}", url, SDL_GetError());
    }
}

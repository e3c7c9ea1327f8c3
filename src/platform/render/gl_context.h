#pragma once

#include "platform/base/geometry.h"

#include <memory>
#include <optional>
#include <span>

struct SDL_Window;

/// A window with a current OpenGL ES 3 context.
class GlContext {
public:
    /// Throws an error fit to show the player when there is no display or no such context. Without
    /// a size, the window is small until its owner sizes it: where nothing is shown, its surface
    /// keeps the size that it was made with.
    static std::unique_ptr<GlContext> openWindow(const char* title, std::optional<Vec2> size);
    /// A context to draw off screen with, which needs no display.
    static std::unique_ptr<GlContext> openOffscreen();
    static bool isAnyCurrent();

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    /// Hidden until its owner shows it.
    SDL_Window* window() const { return window_; }

    /// Whether `showParts` can show parts of the back buffer, leaving the rest of the window as it
    /// is, where a swap would need all of the back buffer drawn anew.
    bool canShowParts() const { return copySubBuffer_ != nullptr; }
    /// Shows those boxes of the back buffer, in pixels from the bottom left, in place of a swap.
    void showParts(std::span<const Rect> boxes) const;
    /// Whether the window is best shown whole by `showParts` too, so that its back buffer goes on
    /// holding what it shows: a renderer played by software copies every pixel of a frame kept
    /// elsewhere, and swaps at no display's pace.
    bool showsWholeInParts() const { return canShowParts() && isDrawnBySoftware_; }
    /// The size of the window's surface as the display server has it, which can lag what SDL
    /// tells; zero where parts cannot be shown.
    Vec2 surfaceSize() const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    using QueryDrawable = void (*)(void* display, unsigned long drawable, int attribute,
                                   unsigned int* value);

    GlContext(const char* title, Vec2 size);
    void findCopySubBuffer();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    CopySubBuffer copySubBuffer_ = nullptr;
    QueryDrawable queryDrawable_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    bool isDrawnBySoftware_ = false;
};

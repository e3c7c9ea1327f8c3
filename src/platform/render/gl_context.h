#pragma once

#include <memory>

struct SDL_Window;

/// A window with a current OpenGL ES 3 context.
class GlContext {
public:
    /// Throws an error fit to show the player when there is no display or no such context.
    static std::unique_ptr<GlContext> openWindow(const char* title);
    /// A context to draw off screen with, which needs no display.
    static std::unique_ptr<GlContext> openOffscreen();
    static bool isAnyCurrent();

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    /// Hidden until its owner shows it.
    SDL_Window* window() const { return window_; }

private:
    explicit GlContext(const char* title);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

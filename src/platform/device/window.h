#pragma once

#include "platform/device/input.h"
#include "platform/render/image.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Canvas;
class GlContext;
union SDL_Event;

/// The game's resizable portrait window. While it is open, `Screen::size` is its size. F11 and
/// Alt+Enter switch it between a window and the full screen.
class Window {
public:
    /// Throws an error fit to show the player when it cannot be opened. Without a size it is as
    /// large as suits the desktop, or as it was left when `placeFile` holds how: where it stood,
    /// how large, and whether it filled the screen. A place that no longer fits the desktop is
    /// passed over.
    Window(const char* title, std::optional<Vec2> size, std::string placeFile = {});
    ~Window();

    /// The open window, or null.
    static Window* current();
    /// Tells the player why the game cannot run, if there is a desktop to tell it on.
    static void showFatalError(const std::string& message);

    /// Takes in what happened since the last call, after waiting that long for anything to.
    std::vector<InputEvent> poll(int waitMs = 0);
    /// Ends the wait of a `poll`. Safe from any thread.
    static void wake();
    bool isMinimized() const { return isMinimized_; }
    /// Draws anew what lies inside `changes`, which hold every pixel that differs from the last
    /// present (see `Canvas::changesFrom`). After the window lost what it showed, draws all.
    void present(const Canvas& canvas, std::span<const Rect> changes);
    /// Whether the window lost what it showed (it was uncovered, resized or is new), so that the
    /// next frame must be presented even if it changes nothing.
    bool needsPresent() const { return needsPresent_; }
    /// What the window shows now, top row first.
    Image shownPixels() const;
    /// Whether its frames, once its buffers have settled, are drawn straight into its back buffer,
    /// which goes on holding what it shows (`GlContext::showsWholeInParts`).
    bool drawsIntoBackBuffer() const;
    /// The canvas drawn whole on the window's background, where its frames are drawn: what a
    /// present that draws everything would show.
    Image drawnWhole(const Canvas& canvas) const;
    /// The display's frames a second, or 60 where it does not tell.
    int refreshRate() const;

    void minimize();
    /// Brings the window back from the task bar, in front of the others.
    void raise();
    /// Whether the player has it in front: shown, and taking the keys.
    bool isInFront() const;
    /// The game's icon, as a file.
    static std::string iconPath();
    bool isFullScreen() const;
    void toggleFullScreen();
    /// Keeps where the window stands in its place file, for the next to open there.
    void rememberPlace() const;
    void setScreenSaverAllowed(bool allowed);
    std::string clipboardText() const;
    void setClipboardText(const std::string& text);
    void openOnDesktop(const std::string& url);

private:
    /// In the desktop's points: the corner of the window's frame, and the size of its content.
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    void handleWindowEvent(const SDL_Event& event);
    std::optional<InputEvent> translate(const SDL_Event& event);
    Vec2 toPixels(int x, int y) const;
    void measure();
    bool doPartsFit(const Canvas& canvas);
    Place place() const;
    void showAt(std::optional<Vec2> size);

    std::unique_ptr<GlContext> context_;
    std::string placeFile_;
    /// Where the window stood before it filled the screen.
    std::optional<Place> windowed_;
    Vec2 pointer_;
    bool isMinimized_ = false;
    bool needsPresent_ = true;
    /// Since the window last lost what it showed. A driver settles the window's new buffers over
    /// a few swaps, and only then shows parts of them as they are.
    int swapsSinceLoss_ = 0;
    static constexpr int SWAPS_BEFORE_PARTS = 3;
    /// Whether the window's surface has the canvas's size, asked once the buffers have settled.
    std::optional<bool> doPartsFit_;
};

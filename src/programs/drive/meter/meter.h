#pragma once

#include "platform/device/input.h"
#include "platform/device/window.h"
#include "platform/render/canvas.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

/// Runs the driver's frames as the game's own loop does, drawing them into a window that nobody
/// sees, and notes what they cost. Times are milliseconds of the main thread's CPU.
class Meter {
public:
    Meter();

    void runFrame(double seconds, std::span<const InputEvent> input);

    /// Whole frames (update, draw and present) since the last call.
    struct Frames {
        int64_t count = 0;
        int64_t presented = 0;
        /// Of those, the ones that drew only what changed, and the share of the window that all
        /// presents drew together.
        int64_t presentedInPart = 0;
        double windowsDrawn = 0;
        int64_t overBudget = 0;
        double worstMs = 0;
        /// Of the worst frame: what the update, the drawing and the present took.
        double worstUpdateMs = 0;
        double worstDrawMs = 0;
        double worstPresentMs = 0;
    };
    static constexpr double FRAME_BUDGET_MS = 16;
    Frames takeFrames() { return std::exchange(frames_, {}); }

    /// By pop-up: the worst frame, from the one before it is built to a second after.
    const std::map<std::string, double>& openings() const { return openings_; }
    /// The frames, drawing aside, in which a finger's release changed the board.
    const std::vector<double>& moves() const { return moves_; }
    /// All that the process has had in memory at most in any frame since the last call, less what
    /// it had with only the empty window.
    double takePeakAboveEmptyWindow();

    /// From now on, each present that draws only what changed is compared with the whole frame
    /// drawn anew, outside the frame's time, and the first that differs fails.
    void checkPresents() { checksPresents_ = true; }
    /// Those compared, and of them those that drew only what changed.
    std::pair<int64_t, int64_t> checkedPresents() const { return {checked_, checkedInPart_}; }

    /// What laying out took of the updates since measuring began.
    struct Layout {
        int64_t frames = 0;
        int64_t objects = 0;
        double updateMs = 0;
        double layoutMs = 0;
    };
    const Layout& layout() const { return layout_; }
    /// Lays out every widget in every frame, as the frame did before it laid out only the changes.
    void setLayingOutWholly(bool wholly) { laysOutWholly_ = wholly; }

private:
    void noteOpenings(double milliseconds);
    void checkPresent(bool isInPart);

    Window window_;
    Canvas canvas_{Canvas::LatePictures::LeftOut};
    Canvas shown_{Canvas::LatePictures::LeftOut};
    double emptyWindowMegabytes_ = 0;
    double peakMegabytes_ = 0;
    Frames frames_;
    double lastFrameMs_ = 0;
    Layout layout_;
    bool laysOutWholly_ = false;
    /// For how many frames each open pop-up has been there.
    std::map<std::string, int> popUpAges_;
    std::map<std::string, double> openings_;
    std::vector<double> moves_;
    bool checksPresents_ = false;
    int64_t checked_ = 0;
    int64_t checkedInPart_ = 0;
};

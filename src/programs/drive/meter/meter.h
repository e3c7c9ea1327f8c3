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

/// Runs the driver's frames as the game's own loop does, drawing them into a window, and notes what
/// they cost. The window is a real one where there is a display, as under a virtual one for the
/// benchmarks, and one that nobody sees where there is none. Times are milliseconds of CPU: the
/// whole process's, every thread's together, which is what a frame's budget holds for, and beside
/// it the main thread's alone. The process's memory is measured from outside it, against a bare
/// window's (benchmarks/readings.py).
class Meter {
public:
    Meter();

    void runFrame(double seconds, std::span<const InputEvent> input);

    /// What a frame or a part of it took: of the whole process, and of the main thread.
    struct Cost {
        double processMs = 0;
        double mainMs = 0;
    };

    /// Whole frames (update, draw and present) since the last call.
    struct Frames {
        int64_t count = 0;
        int64_t presented = 0;
        /// Of those, the ones that drew only what changed, and the share of the window that all
        /// presents drew together.
        int64_t presentedInPart = 0;
        double windowsDrawn = 0;
        /// Frames whose process took more than the budget.
        int64_t overBudget = 0;
        /// The frame that took the process the most.
        Cost worst;
        /// Of the worst frame: what the update, the drawing and the present took.
        Cost worstUpdate;
        Cost worstDraw;
        Cost worstPresent;
        /// All frames together.
        Cost all;
    };
    static constexpr double FRAME_BUDGET_MS = 16;
    Frames takeFrames() { return std::exchange(frames_, {}); }

    /// By pop-up: the worst frame of the process, from the one before it is built to a second
    /// after, and the main thread's in that frame.
    const std::map<std::string, Cost>& openings() const { return openings_; }
    /// The frames, drawing aside, in which a finger's release changed the board.
    const std::vector<Cost>& moves() const { return moves_; }

    /// From now on, each present that draws only what changed is compared with the whole frame
    /// drawn anew, outside the frame's time, and the first that differs fails.
    void checkPresents() { checksPresents_ = true; }
    /// What the window shows.
    Image shownPixels() const { return window_.shownPixels(); }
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
    void noteOpenings(Cost frame);
    void checkPresent(bool isInPart);

    Window window_;
    Canvas canvas_{Canvas::LatePictures::LeftOut};
    Canvas shown_{Canvas::LatePictures::LeftOut};
    Frames frames_;
    Cost lastFrame_;
    Layout layout_;
    bool laysOutWholly_ = false;
    /// For how many frames each open pop-up has been there.
    std::map<std::string, int> popUpAges_;
    std::map<std::string, Cost> openings_;
    std::vector<Cost> moves_;
    bool checksPresents_ = false;
    int64_t checked_ = 0;
    int64_t checkedInPart_ = 0;
};

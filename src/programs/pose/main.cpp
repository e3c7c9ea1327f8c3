/*
 * Draws a sheet of still pictures of one skeleton and writes it as a PNG. The command line fills
 * an Options, drawSheet lays out a grid of equal cells, and drawPose adds one picture to the
 * shared canvas for each cell. The canvas is turned into an image once, after the last cell. A
 * failure in drawing or writing arrives as an exception, is printed to stderr and becomes the exit
 * code, and the renderer and the main loop are shut down either way.
 */
#include "platform/base/files.h"
#include "platform/base/main_loop.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/skeleton/skeleton.h"
#include "programs/command_line/command_line.h"

#include <cmath>
#include <fmt/core.h>

namespace {

/// Around the frame, to show what reaches beyond it.
constexpr float MARGIN = 0.06f;
constexpr Color BACKGROUND = Color::fromRgb(0xB9A3DA);
constexpr Color FRAME = Color::fromRgb(0xCDBBE8);

// The time counts only when frames is 1; with more frames, the moments come from the clip's
// duration. The height is that of one cell in pixels, margins included, not of the whole sheet.
struct Options {
    std::string skeleton;
    std::string output;
    std::vector<std::string> skins;
    std::vector<std::string> clips;
    float time = 0;
    int frames = 1;
    int height = 700;
    bool mirrored = false;
};

// Builds a new skeleton for each picture, so no pose or clip state carries over from one cell to
// the next. An empty clip name leaves the skeleton unplayed.
void drawPose(Canvas& canvas, const Affine& place, const Options& options, const std::string& clip,
              int frame) {
    const auto skeleton = makeRef<Skeleton>(SkeletonData::get(options.skeleton));
    skeleton->setSkins(options.skins);
    skeleton->setMirrored(options.mirrored);
    if (!clip.empty()) {
        skeleton->play(clip);
        // Each frame shows the middle of its slice of the clip. A clip of 2 seconds in 4 frames
        // has a step of 0.5 and is drawn at 0.25, 0.75, 1.25 and 1.75, so neither the very start
        // nor the very end is taken.
        const float step = skeleton->data().findClip(clip)->duration / float(options.frames);
        skeleton->update(options.frames > 1 ? step * (float(frame) + 0.5f) : options.time);
    }
    // The frame goes in first, so that the skeleton is drawn over it.
    canvas.fill(place, skeleton->data().frame, FRAME);
    skeleton->draw(canvas, place);
}

/// A row for each clip, or all clips in one row when each is a single picture.
Image drawSheet(const Options& options) {
    const Rect frame = SkeletonData::get(options.skeleton)->frame;
    // The margin is added on both sides: a frame of 100 by 200 gets a cell of 112 by 224.
    const Vec2 cell = frame.size() * (1 + 2 * MARGIN);
    const float scale = float(options.height) / cell.y;
    const int count = int(options.clips.size()) * options.frames;
    // Two clips of 8 frames give 16 pictures in 8 columns and 2 rows; three clips of one frame
    // give 3 columns and 1 row. The division below needs at least one clip, which main supplies by
    // default.
    const int columns = options.frames > 1 ? options.frames : count;
    const int rows = count / columns;

    Canvas canvas;
    // The width is rounded up, so that a fraction of a pixel does not cut the last column.
    canvas.begin({std::ceil(float(columns) * cell.x * scale), float(rows * options.height)});
    canvas.setView(Affine::from({}, 0, {scale, scale}));
    for (int i = 0; i < count; ++i) {
        // The first row gets the largest y: of two rows, picture 0 is centred at 1.5 cells and the
        // next row at 0.5.
        const Vec2 center =
            cell * Vec2{float(i % columns) + 0.5f, float(rows - i / columns) - 0.5f};
        // Taking away the frame's own centre puts the middle of the frame, not the skeleton's
        // origin, in the middle of the cell.
        drawPose(canvas, Affine::from(center - frame.center()), options,
                 options.clips[i / options.frames], i % options.frames);
    }
    return Renderer::drawToImage(canvas, BACKGROUND);
}

} // namespace

int main(int argc, char** argv) {
    // One empty name stands for a single picture without a clip; an empty list would leave nothing
    // to draw.
    Options options{.clips = {""}};
    CommandLine line("Draws a skeleton into a PNG file.");
    line.add("skeleton", options.skeleton, "Such as heroes/nancy").required();
    line.add("output", options.output, "The PNG to write").required();
    line.add("--skins", options.skins, "Bottom to top, between commas").delimiter(',');
    line.add("--clip", options.clips, "One or more, between commas").delimiter(',');
    line.add("--time", options.time, "Seconds into the clip");
    line.add("--frames", options.frames, "Pictures through the clip").range(1, 32);
    line.add("--height", options.height, "Of one picture").range(16, 4096);
    line.addFlag("--mirrored", options.mirrored);
    // A status here means that the program should end now, before anything is drawn.
    if (const std::optional<int> status = line.parse(argc, argv)) {
        return *status;
    }

    int status = EXIT_SUCCESS;
    try {
        if (!Files::write(options.output, drawSheet(options).encodePng())) {
            throw std::runtime_error("Cannot write " + options.output);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        status = EXIT_FAILURE;
    }
    // Reached after a failure too, because the handler above only records the status.
    Renderer::shutDown();
    MainLoop::shutDown();
    return status;
}

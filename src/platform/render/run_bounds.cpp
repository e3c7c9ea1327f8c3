// The pixels that each run of quads touches, so that a draw call whose quads miss the scissor's
// box is not sent at all.

#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"

#include <cmath>

namespace GlPipeline {

void Pipeline::measureRuns(const Canvas& canvas) {
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    const auto measure = [&](const std::vector<Run>& runs, std::vector<Rect>& bounds) {
        bounds.clear();
        for (const Run& run : runs) {
            Rect box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
            for (size_t i = 4 * run.firstQuad; i < 4 * (run.firstQuad + run.quadCount); ++i) {
                box = box.united({{vertices[i].x, vertices[i].y}, {vertices[i].x, vertices[i].y}});
            }
            // A pixel beyond, for the edges that the renderer rounds outward.
            bounds.push_back(box.grown({1, 1}));
        }
    };
    measure(runs_, runBounds_);
    measure(levelRuns_, levelRunBounds_);
}

} // namespace GlPipeline

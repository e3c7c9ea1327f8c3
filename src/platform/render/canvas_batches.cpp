// How a canvas keeps its draw calls few where quads of two pages take turns.

#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

/// A batch this long or shorter may be passed over by a quad that joins the one before it.
constexpr uint32_t MOST_QUADS_PASSED_OVER = 16;

/// The whole pixels that the quads may touch, with a pixel to spare on each side.
Rect pixelsOf(std::span<const Canvas::Vertex> corners) {
    Rect box{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const Canvas::Vertex& corner : corners.subspan(1)) {
        box = box.united({{corner.x, corner.y}, {corner.x, corner.y}});
    }
    return {{std::floor(box.min.x) - 1, std::floor(box.min.y) - 1},
            {std::ceil(box.max.x) + 1, std::ceil(box.max.y) + 1}};
}

} // namespace

void Canvas::joinEarlierBatch() {
    // The last quad, alone in its batch, may go into the batch before the last instead, ahead of
    // the few quads between, where it shares none of their pixels: blending then gives each pixel
    // what it gave in the order drawn. So the pictures of one page that take turns with another's,
    // as icons and their labels, are drawn in one call in place of one each.
    if (batches_.size() < 3 || batches_.back().quadCount != 1 || batches_.back().blurRadius > 0) {
        return;
    }
    const Batch& last = batches_.back();
    const Batch& between = batches_[batches_.size() - 2];
    Batch& joined = batches_[batches_.size() - 3];
    if (joined.texture != last.texture || joined.page != last.page || joined.clip != last.clip ||
        between.blurRadius > 0 || between.quadCount == 0 ||
        between.quadCount > MOST_QUADS_PASSED_OVER) {
        return;
    }
    // Nor into what shows still, as a button on the map into the map's last draw call: the still
    // frame, taken up to its end, would hold that button as it was, and be taken again whole
    // each time that it changed.
    if (between.firstQuad < stillQuads_) {
        return;
    }
    const std::span<Vertex> corners(vertices_.data() + 4 * size_t(between.firstQuad),
                                    4 * size_t(between.quadCount + 1));
    const std::span<const Vertex> quad = corners.last(4);
    if (pixelsOf(corners.first(corners.size() - 4)).overlaps(pixelsOf(quad))) {
        return;
    }
    std::rotate(corners.begin(), corners.end() - 4, corners.end());
    ++joined.quadCount;
    ++batches_[batches_.size() - 2].firstQuad;
    batches_.pop_back();
    // The last batch now is the one passed over, whose clip may not be the one in force.
    clipChanged_ = true;
}

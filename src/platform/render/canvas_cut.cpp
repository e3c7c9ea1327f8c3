// A frame cut short, as what lies under one of its quads.

#include "platform/render/canvas.h"

#include <algorithm>

void Canvas::keepFirstQuads(uint32_t count) {
    count = std::min(count, uint32_t(vertexCount_ / 4));
    // A blur stands before the quad that follows it, so one at the cut blurs nothing kept.
    std::erase_if(batches_, [count](const Batch& batch) { return batch.firstQuad >= count; });
    for (Batch& batch : batches_) {
        batch.quadCount = std::min(batch.quadCount, count - batch.firstQuad);
    }
    vertexCount_ = 4 * size_t(count);
    stillQuads_ = std::min(stillQuads_, count);
    clipChanged_ = true;
}

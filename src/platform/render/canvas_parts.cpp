// Quads taken out of one frame and added again to a later one, as a part of the scene that stands
// still is.

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"

#include <algorithm>

Canvas::Part Canvas::partSince(const Mark& mark) const {
    Part part{.pixelSize = pixelSize_, .atlasGeneration = atlasGeneration_};
    part.vertices.assign(vertices_.begin() + std::ptrdiff_t(4 * mark.quads),
                         vertices_.begin() + std::ptrdiff_t(vertexCount_));
    size_t first = mark.batches;
    // Its first quads may have joined the draw call before the mark.
    if (first > 0 && batches_[first - 1].firstQuad + batches_[first - 1].quadCount > mark.quads) {
        --first;
    }
    for (size_t i = first; i < batches_.size(); ++i) {
        Batch batch = batches_[i];
        if (batch.firstQuad < mark.quads) {
            batch.quadCount -= mark.quads - batch.firstQuad;
            batch.firstQuad = mark.quads;
            // What it blurred lies before the part.
            batch.blurRadius = 0;
        }
        batch.firstQuad -= mark.quads;
        part.batches.push_back(batch);
    }
    return part;
}

bool Canvas::canShow(const Part& part) const {
    if (part.pixelSize != pixelSize_ || part.atlasGeneration != atlasGeneration_) {
        return false;
    }
    const Atlas& atlas = Atlas::instance();
    return std::ranges::none_of(part.batches, [&](const Batch& batch) {
        return batch.texture < AtlasPlace::SHARED || atlas.isGivenBack(batch.texture);
    });
}

void Canvas::addPart(const Part& part) {
    if (isHidden_ || part.vertices.empty()) {
        return;
    }
    const auto offset = uint32_t(vertexCount_ / 4);
    for (const Batch& batch : part.batches) {
        // As a quad drawn now would join the draw call before it.
        Batch* last = batches_.empty() ? nullptr : &batches_.back();
        if (&batch == &part.batches.front() && batch.blurRadius == 0 && last &&
            last->texture == batch.texture && last->clip == batch.clip &&
            last->firstQuad + last->quadCount == offset) {
            last->quadCount += batch.quadCount;
            continue;
        }
        batches_.push_back(batch);
        batches_.back().firstQuad += offset;
    }
    if (vertexCount_ + part.vertices.size() > vertices_.size()) {
        vertices_.resize(std::max(vertexCount_ + part.vertices.size(), 2 * vertexCount_));
    }
    std::ranges::copy(part.vertices, vertices_.begin() + std::ptrdiff_t(vertexCount_));
    vertexCount_ += part.vertices.size();
    stillQuads_ = uint32_t(vertexCount_ / 4);
    // The next quad compares its clip with the last draw call's.
    clipChanged_ = true;
}

void Canvas::keepFirst(uint32_t quads) {
    vertexCount_ = std::min(vertexCount_, 4 * size_t(quads));
    std::erase_if(batches_, [quads](const Batch& batch) { return batch.firstQuad >= quads; });
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        last.quadCount = std::min(last.quadCount, quads - last.firstQuad);
    }
    stillQuads_ = std::min(stillQuads_, quads);
    clipChanged_ = true;
}

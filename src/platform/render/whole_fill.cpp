#include "platform/render/whole_fill.h"

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"

#include <algorithm>
#include <span>

namespace {

/// Whether the batch draws its quads whole over the canvas: no blur before them, and a clip that
/// cuts nothing.
bool isUnclipped(const Canvas::Batch& batch, const Rect& area) {
    const Canvas::Clip& clip = batch.clip;
    const bool hasHole = clip.hole.width() > 0 && clip.hole.height() > 0;
    // A soft edge fades what lies within its softness of it.
    const Rect shown = clip.box.grown(-clip.softness);
    return batch.blurRadius == 0 && !hasHole && shown.intersected(area) == area;
}

/// Whether the corners make an upright box that holds the whole area.
bool coversUpright(std::span<const Canvas::Vertex, 4> corners, const Rect& area) {
    Rect bounds{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const Canvas::Vertex& corner : corners) {
        bounds = bounds.united({{corner.x, corner.y}, {corner.x, corner.y}});
    }
    const bool isUpright = std::ranges::all_of(corners, [&](const Canvas::Vertex& corner) {
        return (corner.x == bounds.min.x || corner.x == bounds.max.x) &&
               (corner.y == bounds.min.y || corner.y == bounds.max.y);
    });
    return isUpright && bounds.intersected(area) == area;
}

/// Whether the corners read the white picture alone.
bool readsWhite(int texture, std::span<const Canvas::Vertex, 4> corners, const AtlasPlace& white) {
    return texture == white.texture &&
           std::ranges::all_of(corners, [&](const Canvas::Vertex& corner) {
               return corner.page == white.page && corner.u >= std::min(white.left, white.right) &&
                      corner.u <= std::max(white.left, white.right) &&
                      corner.v >= std::min(white.top, white.bottom) &&
                      corner.v <= std::max(white.top, white.bottom);
           });
}

/// The colour of the batch's quad, where it fills the whole canvas.
std::optional<Color> fillOf(const Canvas& canvas, const Canvas::Batch& batch, uint32_t quad,
                            const AtlasPlace& white) {
    const Rect area = canvas.area();
    const std::span<const Canvas::Vertex, 4> corners =
        canvas.vertices().subspan(4 * size_t(quad)).first<4>();
    const Canvas::Vertex& first = corners[0];
    const bool isWhite = readsWhite(batch.texture, corners, white);
    const bool isOneColour = std::ranges::all_of(corners, [&](const Canvas::Vertex& corner) {
        return std::ranges::equal(corner.color, first.color) && corner.saturation == 255 &&
               corner.fieldSpread == 0;
    });
    if (!isWhite || !isOneColour || !isUnclipped(batch, area) || !coversUpright(corners, area)) {
        return std::nullopt;
    }
    // As the program draws it: the vertex's colour over a white texel, no brighter than white.
    const auto channel = [](uint16_t value) {
        return std::min(float(value) / Canvas::COLOR_ONE, 1.0f);
    };
    return Color{channel(first.color[0]), channel(first.color[1]), channel(first.color[2]),
                 channel(first.color[3])};
}

/// The draw call that holds the quad, or none.
const Canvas::Batch* batchOf(const Canvas& canvas, uint32_t quad) {
    const std::span<const Canvas::Batch> batches = canvas.batches();
    const auto batch = std::ranges::find_if(batches, [quad](const Canvas::Batch& each) {
        return quad >= each.firstQuad && quad < each.firstQuad + each.quadCount;
    });
    return batch == batches.end() ? nullptr : &*batch;
}

} // namespace

std::optional<Color> wholeFillAt(const Canvas& canvas, uint32_t quad) {
    const Canvas::Batch* batch = batchOf(canvas, quad);
    if (!batch) {
        return std::nullopt;
    }
    return fillOf(canvas, *batch, quad, Sprite::white().picture().place());
}

bool readsWhiteOnly(const Canvas& canvas, int texture, uint32_t quad) {
    return readsWhite(texture, canvas.vertices().subspan(4 * size_t(quad)).first<4>(),
                      Sprite::white().picture().place());
}

bool coversWhole(const Canvas& canvas, uint32_t quad) {
    const Canvas::Batch* batch = batchOf(canvas, quad);
    return batch && isUnclipped(*batch, canvas.area()) &&
           coversUpright(canvas.vertices().subspan(4 * size_t(quad)).first<4>(), canvas.area());
}

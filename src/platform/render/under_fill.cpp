// What lies under a fill over the whole window, as a pop-up's dim: kept, and brought up to date
// in the boxes where it changed, so that the frames of a pop-up coming in lay the dim over a copy
// of the scene under it in place of drawing the scene and the dim over the whole window.

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace {

/// Whether the boxes of `changesFrom` are the whole canvas.
bool isWhole(const std::vector<Rect>& boxes, const Canvas& canvas) {
    return boxes.size() == 1 && boxes.front() == canvas.area();
}

/// How many windows of pixels the quads from `first` up to `end` cover.
float windowsCovered(const Canvas& canvas, uint32_t first, uint32_t end) {
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    const Rect area = canvas.area();
    float covered = 0;
    for (uint32_t quad = first; quad < end; ++quad) {
        const Canvas::Vertex* corner = &vertices[4 * size_t(quad)];
        Rect box{{corner->x, corner->y}, {corner->x, corner->y}};
        for (int i = 1; i < 4; ++i) {
            box = box.united({{corner[i].x, corner[i].y}, {corner[i].x, corner[i].y}});
        }
        const Rect shown = box.intersected(area);
        covered += shown.isEmpty() ? 0 : shown.width() * shown.height();
    }
    return covered / (area.width() * area.height());
}

float areaOf(const std::vector<Rect>& boxes) {
    float area = 0;
    for (const Rect& box : boxes) {
        area += box.width() * box.height();
    }
    return area;
}

} // namespace

namespace GlPipeline {

void Pipeline::planUnderFill(const Canvas& canvas, bool isFrameHeld, bool isDrawnWhole) {
    UnderFillPlan& plan = underFillPlan_;
    plan.quad = 0;
    plan.boxes.clear();
    wholeFillsIn(canvas, fills_);
    std::erase_if(fills_, [&](const WholeFill& fill) {
        return fill.quad == 0 || blursBefore(canvas, fill.quad);
    });
    const bool hadFills = std::exchange(hadFills_, !fills_.empty());
    if (fills_.empty()) {
        releaseUnderFill();
        return;
    }
    // A frame drawn in boxes draws little of what lies under the fill.
    if (!isDrawnWhole) {
        return;
    }
    const uint32_t generation = Atlas::instance().generation();
    // Within one plan of the atlas, quads alike show pixels alike.
    const bool isKept = underFill_.size == canvas.pixelSize() && underFillGeneration_ == generation;
    // Where the frame before had a fill of its own, everything over it differs.
    const bool isLastHeld = isFrameHeld && lastGeneration_ == generation && !hadFills;
    float fewest = INFINITY;
    // The topmost fill first: the more that lies under it, the more a copy saves.
    for (const WholeFill& fill : fills_) {
        cutCanvas_ = canvas;
        cutCanvas_.keepFirstQuads(fill.quad);
        const auto consider = [&](const Canvas& held, bool takesWhole) {
            std::vector<Rect> boxes = cutCanvas_.changesFrom(held);
            const float area = areaOf(boxes);
            if (!isWhole(boxes, canvas) && area < fewest) {
                fewest = area;
                plan = {fill.quad, fill.color, std::move(boxes), takesWhole};
            }
        };
        if (isKept) {
            consider(underFillCanvas_, false);
        }
        // The framebuffer holds the frame before, which may differ from this one under the fill
        // in a few boxes only, as when the fill first comes in.
        if (isLastHeld && isUnderFillWorthTaking(canvas, fill.quad)) {
            consider(last_, true);
        }
        if (plan.quad > 0) {
            return;
        }
    }
    // Drawn anew whole and taken, what lies under would cost a copy of the window more than
    // drawing the frame as it stands: the frame is drawn so.
}

bool Pipeline::isUnderFillWorthTaking(const Canvas& canvas, uint32_t fillQuad) const {
    // What a frame under the fill draws anew over what is kept under it.
    constexpr float FEWEST_WINDOWS_SAVED = 0.8f;
    const uint32_t kept = std::max(canvas.stillQuads(), underQuads_);
    return windowsCovered(canvas, std::min(kept, fillQuad), fillQuad) >= FEWEST_WINDOWS_SAVED;
}

void Pipeline::keepUnderFill(const Canvas& canvas, GLuint framebuffer, uint32_t fillQuad) {
    const UnderFillPlan& plan = underFillPlan_;
    if (plan.takesWhole) {
        copyFrame(framebuffer, underFill_, canvas.pixelSize());
    } else if (!plan.boxes.empty()) {
        glScissor(0, 0, GLsizei(canvas.pixelSize().x), GLsizei(canvas.pixelSize().y));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, underFill_.framebuffer);
        blitAreas(plan.boxes);
        finishTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    } else {
        return;
    }
    underFillCanvas_ = canvas;
    underFillCanvas_.keepFirstQuads(fillQuad);
    underFillGeneration_ = Atlas::instance().generation();
}

void Pipeline::releaseUnderFill() {
    if (underFill_.framebuffer) {
        underFill_.release();
    }
}

} // namespace GlPipeline

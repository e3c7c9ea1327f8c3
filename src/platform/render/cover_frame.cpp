// What lies under a picture laid over the whole frame, as a loading screen fading in over the scene
// that it is to hide or out over the next one, or under a pop-up's dim: kept drawn, redrawn only
// where it changes, and the picture or the dim laid over it in one pass.

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"
#include "platform/render/whole_fill.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// A picture over the whole frame under more than this many quads is part of a scene, as a board's
/// background, and not laid over one.
constexpr uint32_t MOST_QUADS_OVER_COVER = 3;

/// A dim comes to be laid over a copy of what lies under it only where the layers there, above what
/// a frame drawn in layers keeps (what shows still, or lies under an animation), cover this many
/// windows' worth of pixels: under fewer, drawing them again costs less than keeping them and
/// copying them in.
constexpr float LEAST_WINDOWS_UNDER_DIM = 0.75f;

/// Copies the box, in whole pixels, from the framebuffer into the target.
void copyBox(GLuint framebuffer, const GlPipeline::FrameTarget& target, const Rect& box) {
    const auto left = GLint(std::floor(box.min.x));
    const auto bottom = GLint(std::floor(box.min.y));
    const auto right = GLint(std::ceil(box.max.x));
    const auto top = GLint(std::ceil(box.max.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace

namespace GlPipeline {

uint32_t Pipeline::coverOf(const Canvas& canvas) const {
    const auto quads = uint32_t(canvas.vertices().size() / 4);
    if (quads < 2 || blursBefore(canvas, quads + 1)) {
        return 0;
    }
    for (uint32_t quad = quads - 1; quad > 0 && quad + MOST_QUADS_OVER_COVER >= quads; --quad) {
        if (coversWhole(canvas, quad)) {
            // A plain fill, as a pop-up's dim, is laid over what lies under as that is copied in.
            const bool isPicture =
                isPlain(&canvas.vertices()[4 * size_t(quad)]) && !wholeFillAt(canvas, quad);
            return isPicture ? quad : 0;
        }
    }
    return 0;
}

std::optional<bool> Pipeline::drawUnderCover(const Canvas& canvas, std::span<const Rect> areas,
                                             Color background, bool isHeld) {
    const uint32_t cover = coverOf(canvas);
    if (cover == 0) {
        return drawUnderDim(canvas, areas, background, isHeld);
    }
    const Rect whole = canvas.area();
    const Vec2 size = canvas.pixelSize();
    const uint32_t generation = Atlas::instance().generation();
    beneathNow_ = canvas;
    beneathNow_.keepFirst(cover);
    const bool isBeneathHeld = isHeld && beneath_.size == size && beneathGeneration_ == generation;
    beneathChanges_ =
        isBeneathHeld ? beneathNow_.changesFrom(beneathCanvas_) : std::vector<Rect>{whole};
    // What lies under an animation is noted, for the frames after the picture has gone, and used
    // where it is kept already, but given back once this frame has been drawn: beside this one it
    // would hold a third frame of the window's size at the moment when the scene before and the
    // next both hold their pictures.
    const uint32_t underQuads = underKeptBeneath();
    const bool isWhole =
        !isBeneathHeld || (beneathChanges_.size() == 1 && beneathChanges_.front() == whole);
    if (isWhole) {
        beneathChanges_.assign(1, whole);
    }
    // Drawn where the window's pixels fall, and copied from there, as what lies under an animation
    // is: each box begins as what lies under it, whatever the window held there.
    draw(beneathNow_, background, 0, beneathChanges_, underQuads);
    releaseUnder();
    // Between the boxes, the window holds the last frame, with the picture over it.
    keepBeneath(isWhole, size);
    // The picture changes wherever what lies under it does, and it is laid over it alone.
    beneathChanges_.insert(beneathChanges_.end(), areas.begin(), areas.end());
    drawCover(canvas, cover, isWhole ? std::span(&whole, 1) : std::span(beneathChanges_));
    endCoveredFrame(size, generation);
    return isWhole;
}

uint32_t Pipeline::underKeptBeneath() {
    Under under = Under::Kept;
    const uint32_t underQuads = quadsUnder(beneathNow_, false, under);
    if (under == Under::Drawn) {
        releaseUnder();
        return 0;
    }
    return underQuads;
}

void Pipeline::keepBeneath(bool isWhole, Vec2 size) {
    if (isWhole) {
        copyFrame(0, beneath_, size);
    } else if (!beneathChanges_.empty()) {
        for (const Rect& box : beneathChanges_) {
            copyBox(0, beneath_, box);
        }
        finishTarget();
    }
}

void Pipeline::endCoveredFrame(Vec2 size, uint32_t generation) {
    std::swap(beneathCanvas_, beneathNow_);
    beneathGeneration_ = generation;
    backBufferFrame_ = size;
    isBackBufferCovered_ = true;
    markWorkUnderWay();
}

void Pipeline::drawCoveredWhole(const Canvas& canvas, Color background) {
    const uint32_t cover = coverOf(canvas);
    const Rect whole = canvas.area();
    Canvas beneath = canvas;
    beneath.keepFirst(cover);
    draw(beneath, background, 0, std::span(&whole, 1));
    copyFrame(0, beneath_, canvas.pixelSize());
    drawCover(canvas, cover, std::span(&whole, 1));
}

void Pipeline::beginOverBeneath(const Canvas& canvas) {
    sendGeometry(canvas);
    findRuns(canvas);
    findLevelZeroRuns(canvas);
    measureRuns(canvas);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
}

void Pipeline::drawCover(const Canvas& canvas, uint32_t cover, std::span<const Rect> areas) {
    beginOverBeneath(canvas);
    glDisable(GL_BLEND);
    glUseProgram(coverProgram_);
    inUse_ = nullptr;
    glUniform2f(glGetUniformLocation(coverProgram_, "screenSize"), canvas.pixelSize().x,
                canvas.pixelSize().y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, beneath_.pixels);
    glActiveTexture(GL_TEXTURE0);
    readLevelZeroOnly(false);
    const Canvas::Batch& batch = *std::ranges::find_if(canvas.batches(), [&](const auto& each) {
        return cover >= each.firstQuad && cover < each.firstQuad + each.quadCount;
    });
    noteRead(textures_.nameOf(batch.texture, batch.page),
             textures_.bytesOf(batch.texture, batch.page));
    textures_.bind(batch.texture, batch.page);
    for (const Rect& area : areas) {
        glScissor(GLint(area.min.x), GLint(area.min.y), GLsizei(area.width()),
                  GLsizei(area.height()));
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(6 * size_t(cover) * sizeof(GLuint)));
    }
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    if (cover + 1 < canvas.vertices().size() / 4) {
        for (const Rect& area : areas) {
            drawBatches(canvas, area, {}, cover + 1);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

uint32_t Pipeline::dimBelow(const Canvas& canvas, uint32_t quad) const {
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    while (quad-- > 1) {
        if (quadBounds(&vertices[4 * size_t(quad)]).intersected(canvas.area()) != canvas.area()) {
            continue;
        }
        const std::optional<Color> fill = wholeFillAt(canvas, quad);
        if (fill && fill->a < 1) {
            return quad;
        }
    }
    return 0;
}

std::optional<bool> Pipeline::drawUnderDim(const Canvas& canvas, std::span<const Rect> areas,
                                           Color background, bool isHeld) {
    const Rect whole = canvas.area();
    const Vec2 size = canvas.pixelSize();
    const uint32_t generation = Atlas::instance().generation();
    // As the first dim comes in, the window holds the last frame, which is what lies under it but
    // for the animations there.
    const bool isBeneathHeld = isHeld && beneath_.size == size && beneathGeneration_ == generation;
    const bool isUnderLast = !isBeneathHeld && isHeld && !isBackBufferCovered_;
    const auto quads = uint32_t(canvas.vertices().size() / 4);
    uint32_t dim = 0;
    if ((isBeneathHeld || isUnderLast) && !blursBefore(canvas, quads + 1)) {
        beneathNow_ = canvas;
        // What a frame drawn in layers would draw anew under the dim.
        const bool isUnderKept = underQuads_ > 0 && quadsAlike(canvas, under_) >= underQuads_;
        const uint32_t kept = std::max(canvas.stillQuads(), isUnderKept ? underQuads_ : 0);
        // Where one dim fades over another, the lower one, over what stays.
        for (dim = dimBelow(canvas, quads); dim > 0; dim = dimBelow(canvas, dim)) {
            const float layers = dim > kept ? pixelsOf(canvas.vertices(), kept, dim, whole) : 0;
            if (dim <= kept || (isUnderLast && layers < LEAST_WINDOWS_UNDER_DIM * whole.width() *
                                                            whole.height())) {
                dim = 0;
                break;
            }
            beneathNow_.keepFirst(dim);
            beneathChanges_ = beneathNow_.changesFrom(isBeneathHeld ? beneathCanvas_ : last_);
            if (beneathChanges_.size() != 1 || beneathChanges_.front() != whole) {
                break;
            }
        }
    }
    // The still part is taken as a frame draws that far whole, which the dim would only add to.
    if (dim == 0 || (beneathNow_.stillQuads() > 0 && quadsStill(beneathNow_) == 0)) {
        releaseBeneath();
        return std::nullopt;
    }
    const uint32_t underQuads = underKeptBeneath();
    const bool isWholeBeneath = isUnderLast;
    // Beside the still frame, what lies under an animation would make a third frame of the
    // window's size.
    const bool isUnderStill = stillUnder_ > 0;
    draw(beneathNow_, background, 0, beneathChanges_, underQuads);
    if (isUnderStill) {
        releaseUnder();
    }
    keepBeneath(isWholeBeneath, size);
    // Where the window holds the whole of what lies under the dim, the dim is drawn over it once.
    beneathChanges_.insert(beneathChanges_.end(), areas.begin(), areas.end());
    const bool isWhole =
        isWholeBeneath || std::ranges::find(beneathChanges_, whole) != beneathChanges_.end();
    if (isWhole) {
        beneathChanges_.assign(1, whole);
    }
    drawDim(canvas, dim, beneathChanges_, !isWholeBeneath);
    endCoveredFrame(size, generation);
    return isWhole;
}

void Pipeline::drawDim(const Canvas& canvas, uint32_t dim, std::span<const Rect> areas,
                       bool copiesBeneath) {
    beginOverBeneath(canvas);
    for (const Rect& area : areas) {
        glScissor(GLint(area.min.x), GLint(area.min.y), GLsizei(area.width()),
                  GLsizei(area.height()));
        if (copiesBeneath) {
            copyUnder(beneath_);
        }
        drawBatches(canvas, area, {}, dim);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Pipeline::releaseBeneath() {
    beneath_.release();
}

} // namespace GlPipeline

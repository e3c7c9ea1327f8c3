// What lies under a picture laid over the whole frame, as a loading screen fading in over the scene
// that it is to hide or out over the next one: kept drawn, redrawn only where it changes, and the
// picture laid over it in one pass.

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
        releaseBeneath();
        return std::nullopt;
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
    Under under = Under::Kept;
    uint32_t underQuads = quadsUnder(beneathNow_, false, under);
    if (under == Under::Drawn) {
        releaseUnder();
        underQuads = 0;
        under = Under::Kept;
    }
    const bool isWhole =
        !isBeneathHeld || (beneathChanges_.size() == 1 && beneathChanges_.front() == whole);
    if (isWhole) {
        beneathChanges_.assign(1, whole);
    }
    // Drawn where the window's pixels fall, and copied from there, as what lies under an animation
    // is: each box begins as what lies under it, whatever the window held there.
    draw(beneathNow_, background, 0, beneathChanges_, underQuads, under);
    releaseUnder();
    if (isWhole) {
        copyFrame(0, beneath_, size);
    } else if (!beneathChanges_.empty()) {
        // Between the boxes, the window holds the last frame, with the picture over it.
        for (const Rect& box : beneathChanges_) {
            copyBox(0, beneath_, box);
        }
        finishTarget();
    }
    // The picture changes wherever what lies under it does, and it is laid over it alone.
    beneathChanges_.insert(beneathChanges_.end(), areas.begin(), areas.end());
    drawCover(canvas, cover, isWhole ? std::span(&whole, 1) : std::span(beneathChanges_));
    std::swap(beneathCanvas_, beneathNow_);
    beneathGeneration_ = generation;
    backBufferFrame_ = size;
    isBackBufferCovered_ = true;
    markWorkUnderWay();
    return isWhole;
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

void Pipeline::drawCover(const Canvas& canvas, uint32_t cover, std::span<const Rect> areas) {
    sendGeometry(canvas);
    findRuns(canvas);
    findLevelZeroRuns(canvas);
    measureRuns(canvas);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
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

void Pipeline::releaseBeneath() {
    beneath_.release();
}

} // namespace GlPipeline

// What lies under an animation: the frame kept drawn up to the first quad that changed, and the
// boxes that each frame after copies from it.

#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace GlPipeline {

uint32_t quadsAlike(const Canvas& one, const Canvas& other) {
    if (one.pixelSize() != other.pixelSize()) {
        return 0;
    }
    const std::span<const Canvas::Batch> mine = one.batches();
    const std::span<const Canvas::Batch> theirs = other.batches();
    const std::span<const Canvas::Vertex> corners = one.vertices();
    const std::span<const Canvas::Vertex> otherCorners = other.vertices();
    uint32_t alike = 0;
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        const Canvas::Batch& batch = mine[i];
        const Canvas::Batch& otherBatch = theirs[i];
        if (batch.texture != otherBatch.texture || batch.page != otherBatch.page ||
            batch.clip != otherBatch.clip || batch.blurRadius != otherBatch.blurRadius ||
            batch.firstQuad != otherBatch.firstQuad) {
            return alike;
        }
        const uint32_t both = std::min(batch.quadCount, otherBatch.quadCount);
        for (uint32_t quad = batch.firstQuad; quad < batch.firstQuad + both; ++quad) {
            if (std::memcmp(&corners[4 * quad], &otherCorners[4 * quad],
                            4 * sizeof(Canvas::Vertex)) != 0) {
                return quad;
            }
        }
        alike = batch.firstQuad + both;
        if (batch.quadCount != otherBatch.quadCount) {
            return alike;
        }
    }
    return alike;
}

bool blursBefore(const Canvas& canvas, uint32_t quad) {
    return std::ranges::any_of(canvas.batches(), [quad](const Canvas::Batch& batch) {
        return batch.blurRadius > 0 && batch.firstQuad < quad;
    });
}

void Pipeline::copyUnder(const FrameTarget& from) {
    glDisable(GL_BLEND);
    glUseProgram(copyUnderProgram_);
    inUse_ = nullptr;
    glBindTexture(GL_TEXTURE_2D, from.pixels);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_BLEND);
}

void Pipeline::copyUnderFilled(Color fill) {
    // The fill blends over the copy as it would over the copied pixels: the box holds the fill,
    // and the copy adds to it what the fill lets through.
    GLfloat background[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, background);
    // As the program's colour is stored: the box's colour and the share of the copy are then those
    // that the fill's blending would give.
    const auto stored = [](float channel) { return std::floor(channel * 255 + 0.5f) / 255; };
    glClearColor(stored(fill.r), stored(fill.g), stored(fill.b), stored(fill.a));
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(background[0], background[1], background[2], background[3]);
    glBlendColor(0, 0, 0, stored(fill.a));
    glBlendFunc(GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE);
    glUseProgram(copyUnderProgram_);
    inUse_ = nullptr;
    glBindTexture(GL_TEXTURE_2D, underFrame_.pixels);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

uint32_t Pipeline::quadsUnder(const Canvas& canvas, bool isKeptWhole, Under& under) {
    const uint32_t generation = Atlas::instance().generation();
    const uint32_t changedFrom = generation == lastGeneration_ ? quadsAlike(canvas, last_) : 0;
    const bool isSteady = changedFrom == std::exchange(lastChangedFrom_, changedFrom);
    // The frame only adds to the last one, as a pop-up's dim and card coming in over the scene.
    const bool adds = isKeptWhole && changedFrom == last_.vertices().size() / 4;
    last_ = canvas;
    lastGeneration_ = generation;
    under = Under::Kept;
    planStill(canvas);
    if (underQuads_ > 0 && generation == underGeneration_ &&
        quadsAlike(canvas, under_) >= underQuads_) {
        return underQuads_;
    }
    underQuads_ = 0;
    // What changes from the same quad in two frames in a row is an animation over what stays.
    if ((isSteady || adds) && changedFrom > 0 && changedFrom < canvas.vertices().size() / 4 &&
        !blursBefore(canvas, changedFrom)) {
        under_ = canvas;
        underQuads_ = changedFrom;
        underGeneration_ = generation;
        under = adds ? Under::InFramebuffer : Under::Drawn;
    } else {
        releaseUnder();
    }
    return underQuads_;
}

void Pipeline::copyFrame(GLuint framebuffer, FrameTarget& target, Vec2 size) {
    target.keepOfSize(size);
    glScissor(0, 0, GLsizei(size.x), GLsizei(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, GLint(size.x), GLint(size.y), 0, 0, GLint(size.x), GLint(size.y),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    finishTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void blitAreas(std::span<const Rect> areas) {
    for (const Rect& area : areas) {
        const auto left = GLint(area.min.x);
        const auto bottom = GLint(area.min.y);
        const auto right = GLint(std::ceil(area.max.x));
        const auto top = GLint(std::ceil(area.max.y));
        glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
}

void Pipeline::releaseUnder() {
    underQuads_ = 0;
    underFrame_.release();
}

} // namespace GlPipeline

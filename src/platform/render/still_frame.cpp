// What a part of the scene that shows still lies on: the window's frame drawn up to its end, kept
// to be copied in place of drawing it again.

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"

#include <GLES3/gl3.h>

namespace GlPipeline {

uint32_t Pipeline::quadsStill(const Canvas& canvas) const {
    const uint32_t quads = canvas.stillQuads();
    const bool holds = quads > 0 && quads == stillQuads_ && still_.size == canvas.pixelSize() &&
                       stillGeneration_ == Atlas::instance().generation() &&
                       quadsAlike(canvas, stillCanvas_) >= quads;
    return holds ? quads : 0;
}

void Pipeline::planStill(const Canvas& canvas) {
    const uint32_t quads = canvas.stillQuads();
    if (quads == 0) {
        releaseStill();
    }
    stillUnder_ = quadsStill(canvas);
    keepsStillAt_ = stillUnder_ == 0 && quads > 0 && !blursBefore(canvas, quads) ? quads : 0;
}

void Pipeline::keepStill(const Canvas& canvas, GLuint framebuffer) {
    copyFrame(framebuffer, still_, canvas.pixelSize());
    stillCanvas_ = canvas;
    stillQuads_ = canvas.stillQuads();
    stillGeneration_ = Atlas::instance().generation();
}

void Pipeline::releaseStill() {
    still_.release();
    stillQuads_ = 0;
}

} // namespace GlPipeline

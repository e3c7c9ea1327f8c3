// The surfaces drawn into besides the window: a canvas drawn into a picture or read back, and the
// copy of the frame that a blur reads.

#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"
#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <span>

namespace {

/// Every level down to a single pixel.
GLsizei frameCopyLevels(GLsizei width, GLsizei height) {
    // The bit width of the longer side counts the halvings down to one pixel: 1920 by 1080 gives
    // 11 levels, from 1920 through 960 and 480 to 1.
    return GLsizei(std::bit_width(unsigned(std::max(width, height))));
}

/// Where the drawing of a canvas goes off screen.
class Framebuffer {
public:
    Framebuffer() {
        glGenFramebuffers(1, &framebuffer_);
        // It stays bound after construction, because the attachment calls that follow act on
        // whichever framebuffer is bound.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer() { glDeleteFramebuffers(1, &framebuffer_); }

    GLuint name() const { return framebuffer_; }

private:
    GLuint framebuffer_ = 0;
};

/// A surface to draw on and read back.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) {
        glGenRenderbuffers(1, &pixels_);
        glBindRenderbuffer(GL_RENDERBUFFER, pixels_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget() { glDeleteRenderbuffers(1, &pixels_); }

    GLuint framebuffer() const { return framebuffer_.name(); }

private:
    // Made first, so that the pixels are attached to it.
    Framebuffer framebuffer_;
    GLuint pixels_ = 0;
};

} // namespace

namespace GlPipeline {

// True means a new surface whose pixels are still undefined, so the caller must draw the whole of
// it, as drawOneFrameAhead does. A new surface is left bound; on false the binding is untouched.
bool FrameTarget::keepOfSize(Vec2 wanted) {
    if (framebuffer && wanted == size) {
        return false;
    }
    release();
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (isSampled) {
        glGenTextures(1, &pixels);
        glBindTexture(GL_TEXTURE_2D, pixels);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, GLsizei(wanted.x), GLsizei(wanted.y));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pixels, 0);
    } else {
        glGenRenderbuffers(1, &pixels);
        glBindRenderbuffer(GL_RENDERBUFFER, pixels);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(wanted.x), GLsizei(wanted.y));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels);
    }
    size = wanted;
    return true;
}

// Textures and renderbuffers are named separately, so isSampled must be the same here as when the
// surface was made. GL ignores the name zero, which lets this run before anything is made, or
// twice.
void FrameTarget::release() {
    glDeleteFramebuffers(1, &framebuffer);
    if (isSampled) {
        glDeleteTextures(1, &pixels);
    } else {
        glDeleteRenderbuffers(1, &pixels);
    }
    // readKeptFrame takes zero here to mean that the frame is in the back buffer.
    framebuffer = 0;
    pixels = 0;
    size = {};
}

void Pipeline::releaseFrameCopy() {
    glDeleteTextures(1, &frameCopy_);
    // Storage made by glTexStorage2D can't be resized, so another size needs a new name. The
    // cleared size makes the next blur allocate again.
    glGenTextures(1, &frameCopy_);
    frameCopySize_ = {};
}

void Pipeline::blur(Vec2 pixelSize, float radius) {
    const auto width = GLsizei(pixelSize.x);
    const auto height = GLsizei(pixelSize.y);
    if (frameCopySize_ != pixelSize) {
        releaseFrameCopy();
        glBindTexture(GL_TEXTURE_2D, frameCopy_);
        glTexStorage2D(GL_TEXTURE_2D, frameCopyLevels(width, height), GL_RGB8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        frameCopySize_ = pixelSize;
    }
    // Noted before the copy, since noteRead may finish the work so far to keep its tally of bytes
    // under the limit.
    noteRead(frameCopy_,
             AtlasTextures::storageBytes(width, height, 1, frameCopyLevels(width, height)));
    glBindTexture(GL_TEXTURE_2D, frameCopy_);
    // Copies from the framebuffer bound, whole whatever the scissor; only the triangle below is
    // held to the area that drawBatches set.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    // The smaller levels still hold the last blur's frame until they are made anew from level
    // zero.
    glGenerateMipmap(GL_TEXTURE_2D);
    finishTarget();
    glUseProgram(blurProgram_);
    glUniform1f(glGetUniformLocation(blurProgram_, "radius"), radius);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The program was changed without use(), which would otherwise take the last canvas program
    // for current and skip binding it.
    inUse_ = nullptr;
}

} // namespace GlPipeline

using GlPipeline::graphics;
using GlPipeline::pipeline;
using GlPipeline::Pipeline;

Image Renderer::drawToImage(const Canvas& canvas, Color background) {
    // Comes before the target, as it opens a context where none is current and the target's GL
    // calls need one.
    Pipeline& drawing = pipeline();
    Image image(int(canvas.pixelSize().x), int(canvas.pixelSize().y));
    const OffscreenTarget target(image.width, image.height);
    const Rect whole = canvas.area();
    drawing.draw(canvas, background, target.framebuffer(), std::span(&whole, 1));
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL reads the bottom row first.
    image.flipVertically();
    return image;
}

Picture Renderer::drawToPicture(const Canvas& canvas, Color background) {
    Pipeline& drawing = pipeline();
    const int width = int(canvas.pixelSize().x);
    const int height = int(canvas.pixelSize().y);
    const int texture = drawing.textures().makeDrawn(width, height);
    {
        // The framebuffer is needed only while drawing; the texture attached to it outlives this
        // scope.
        const Framebuffer target;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  drawing.textures().drawnTexture(texture), 0, 0);
        const Rect whole = canvas.area();
        drawing.draw(canvas, background, target.name(), std::span(&whole, 1));
    }
    // The next draw waits on this fence before it starts, for up to a second.
    drawing.markWorkUnderWay();
    // The canvas's bottom row is the texture's first.
    const auto deleteDrawn = [](const AtlasPlace* place) {
        // Once the renderer has shut down, its textures are gone already.
        if (graphics().pipeline) {
            // Reached through graphics(), since pipeline() would make a new pipeline after the
            // shutdown.
            graphics().pipeline->textures().deleteDrawn(place->texture);
        }
        delete place;
    };
    // The last copy of the picture to go frees the texture through the deleter. Top is 1 and
    // bottom 0 to turn the rows upright.
    const std::shared_ptr<const AtlasPlace> place(
        new AtlasPlace{.texture = texture, .left = 0, .top = 1, .right = 1, .bottom = 0},
        deleteDrawn);
    return {width, height, place};
}

void Renderer::drawIntoPicture(const Canvas& canvas, const Picture& picture,
                               std::span<const Rect> areas, Color background) {
    // Returns before the pipeline is made or waited for.
    if (areas.empty()) {
        return;
    }
    Pipeline& drawing = pipeline();
    {
        const Framebuffer target;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  drawing.textures().drawnTexture(picture.place().texture), 0, 0);
        // Each area is cleared to the background and drawn again, while pixels outside the areas
        // keep what the picture held. The viewport comes from the canvas's size, not the
        // picture's.
        drawing.draw(canvas, background, target.name(), areas);
    }
    drawing.markWorkUnderWay();
}

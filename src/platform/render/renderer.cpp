#include "platform/render/renderer.h"

#include "platform/render/atlas_textures.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_context.h"
#include "platform/render/shaders.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

void attachShader(GLuint program, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("A shader does not compile: ") + log);
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint makeProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, vertexSource);
    attachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program);
    return program;
}

void describeAttribute(GLuint location, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, type, GL_FALSE, sizeof(Canvas::Vertex),
                          reinterpret_cast<const void*>(offset));
}

/// The programs, buffers and textures that draw canvases in the current context.
class Pipeline {
public:
    Pipeline();
    ~Pipeline();

    /// Draws what lies inside `areas` anew, and leaves the rest of the framebuffer as it was.
    void draw(const Canvas& canvas, Color background, GLuint framebuffer,
              std::span<const Rect> areas);
    /// Draws into the window's kept frame and shows it. Waits until the window's last frame has
    /// been drawn, then has this one marked: so that a renderer that draws in threads of its own
    /// holds one frame's commands at a time, not as many as the game can send while the threads
    /// are busy.
    void drawOneFrameAhead(const Canvas& canvas, std::span<const Rect> areas, Color background,
                           bool copiesOnlyAreas);
    Image readKeptFrame();
    AtlasTextures& textures() { return textures_; }

private:
    /// Whether the kept frame had to be made anew for that size, and so holds nothing yet.
    bool keepFrameOfSize(Vec2 size);
    void sendGeometry(const Canvas& canvas);
    void drawBatches(const Canvas& canvas, const Rect& area, std::span<const Rect> bounds);
    void setClip(const Canvas::Clip& clip) const;
    void blur(Vec2 pixelSize, float radius);
    void releaseFrameCopy();
    GLint uniform(const char* name) const { return glGetUniformLocation(canvasProgram_, name); }

    GLuint canvasProgram_ = makeProgram(Shaders::CANVAS_VERTEX, Shaders::CANVAS_FRAGMENT);
    GLuint blurProgram_ = makeProgram(Shaders::BLUR_VERTEX, Shaders::BLUR_FRAGMENT);
    GLint clipBox_ = uniform("clipBox");
    GLint clipSoftness_ = uniform("clipSoftness");
    GLint hole_ = uniform("hole");
    GLint holeSoftness_ = uniform("holeSoftness");
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    /// What a blur reads: the frame so far, with its mip levels. It is as large as the window and
    /// wanted only while a pop-up blurs what lies behind it, so it is given back after.
    GLuint frameCopy_ = 0;
    bool holdsFrameCopy_ = false;
    size_t indexedQuads_ = 0;
    GLsync lastWindowFrame_ = nullptr;
    /// What the window shows, drawn off screen and copied to it at each present: the window's own
    /// back buffer holds nothing reliable after a swap, so a present that draws only what changed
    /// draws here.
    GLuint keptPixels_ = 0;
    GLuint keptFramebuffer_ = 0;
    Vec2 keptSize_;
    std::vector<Rect> batchBounds_;
    AtlasTextures textures_;
};

bool blursAnything(const Canvas& canvas) {
    return std::ranges::any_of(canvas.batches(),
                               [](const Canvas::Batch& batch) { return batch.blurRadius > 0; });
}

/// The pixels that each draw call touches.
void measureBatches(const Canvas& canvas, std::vector<Rect>& bounds) {
    const auto vertices = canvas.vertices();
    bounds.clear();
    for (const Canvas::Batch& batch : canvas.batches()) {
        Rect box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        for (size_t i = 4 * batch.firstQuad; i < 4 * (batch.firstQuad + batch.quadCount); ++i) {
            box = box.united({{vertices[i].x, vertices[i].y}, {vertices[i].x, vertices[i].y}});
        }
        bounds.push_back(box.grown({1, 1}));
    }
}

Pipeline::Pipeline() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenTextures(1, &frameCopy_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    describeAttribute(0, GL_FLOAT, offsetof(Canvas::Vertex, x));
    describeAttribute(1, GL_UNSIGNED_SHORT, offsetof(Canvas::Vertex, color));
    describeAttribute(2, GL_UNSIGNED_BYTE, offsetof(Canvas::Vertex, page));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(canvasProgram_);
    glUniform1f(uniform("colorOne"), Canvas::COLOR_ONE);
}

Pipeline::~Pipeline() {
    glDeleteSync(lastWindowFrame_);
    glDeleteFramebuffers(1, &keptFramebuffer_);
    glDeleteRenderbuffers(1, &keptPixels_);
    glDeleteTextures(1, &frameCopy_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteProgram(blurProgram_);
    glDeleteProgram(canvasProgram_);
}

void Pipeline::draw(const Canvas& canvas, Color background, GLuint framebuffer,
                    std::span<const Rect> areas) {
    textures_.catchUp(Atlas::instance());
    textures_.awaitLate(Atlas::instance(), canvas.awaitedLateNumber());
    sendGeometry(canvas);
    if (holdsFrameCopy_ && !blursAnything(canvas)) {
        releaseFrameCopy();
    }

    const Vec2 size = canvas.pixelSize();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
    glClearColor(background.r * background.a, background.g * background.a,
                 background.b * background.a, background.a);
    glUseProgram(canvasProgram_);
    glUniform2f(uniform("screenSize"), size.x, size.y);
    if (areas.size() == 1 && areas.front() == canvas.area()) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawBatches(canvas, canvas.area(), {});
        return;
    }
    // A software renderer fills only the pixels inside the scissor, and the draw calls that miss
    // an area are not sent at all.
    measureBatches(canvas, batchBounds_);
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& area : areas) {
        glScissor(GLint(area.min.x), GLint(area.min.y), GLsizei(area.width()),
                  GLsizei(area.height()));
        glClear(GL_COLOR_BUFFER_BIT);
        drawBatches(canvas, area, batchBounds_);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Pipeline::drawBatches(const Canvas& canvas, const Rect& area, std::span<const Rect> bounds) {
    const std::span<const Canvas::Batch> batches = canvas.batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        const Canvas::Batch& batch = batches[i];
        if (!bounds.empty() && !bounds[i].overlaps(area)) {
            continue;
        }
        if (batch.blurRadius > 0) {
            blur(canvas.pixelSize(), batch.blurRadius);
        }
        textures_.bind(batch.texture);
        setClip(batch.clip);
        glDrawElements(GL_TRIANGLES, GLsizei(6 * batch.quadCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(6 * batch.firstQuad * sizeof(GLuint)));
    }
}

bool Pipeline::keepFrameOfSize(Vec2 size) {
    if (keptFramebuffer_ && size == keptSize_) {
        return false;
    }
    glDeleteFramebuffers(1, &keptFramebuffer_);
    glDeleteRenderbuffers(1, &keptPixels_);
    glGenRenderbuffers(1, &keptPixels_);
    glBindRenderbuffer(GL_RENDERBUFFER, keptPixels_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(size.x), GLsizei(size.y));
    glGenFramebuffers(1, &keptFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptPixels_);
    keptSize_ = size;
    return true;
}

void Pipeline::drawOneFrameAhead(const Canvas& canvas, std::span<const Rect> areas,
                                 Color background, bool copiesOnlyAreas) {
    if (lastWindowFrame_) {
        constexpr GLuint64 LONGEST_WAIT_NS = 1'000'000'000;
        glClientWaitSync(lastWindowFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, LONGEST_WAIT_NS);
        glDeleteSync(std::exchange(lastWindowFrame_, nullptr));
    }
    const Rect whole = canvas.area();
    const bool isNew = keepFrameOfSize(canvas.pixelSize());
    draw(canvas, background, keptFramebuffer_, isNew ? std::span(&whole, 1) : areas);
    const auto width = GLint(keptSize_.x);
    const auto height = GLint(keptSize_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (copiesOnlyAreas && !isNew) {
        // A software renderer copies pixels one by one: the whole frame is most of a present.
        for (const Rect& area : areas) {
            const auto left = GLint(area.min.x);
            const auto bottom = GLint(area.min.y);
            const auto right = GLint(std::ceil(area.max.x));
            const auto top = GLint(std::ceil(area.max.y));
            glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    } else {
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    lastWindowFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

Image Pipeline::readKeptFrame() {
    Image image(int(keptSize_.x), int(keptSize_.y));
    if (keptFramebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        image.flipVertically();
    }
    return image;
}

void Pipeline::sendGeometry(const Canvas& canvas) {
    const auto vertices = canvas.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    if (vertices.size() / 4 <= indexedQuads_) {
        return;
    }
    indexedQuads_ = vertices.size() / 2;
    std::vector<GLuint> indices;
    for (GLuint first = 0; first < 4 * indexedQuads_; first += 4) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
}

void Pipeline::setClip(const Canvas::Clip& clip) const {
    glUniform4f(clipBox_, clip.box.min.x, clip.box.min.y, clip.box.max.x, clip.box.max.y);
    glUniform2f(clipSoftness_, clip.softness.x, clip.softness.y);
    const Vec2 center = clip.hole.center();
    glUniform4f(hole_, center.x, center.y, clip.hole.width() / 2, clip.hole.height() / 2);
    glUniform1f(holeSoftness_, clip.holeSoftness);
}

void Pipeline::releaseFrameCopy() {
    glDeleteTextures(1, &frameCopy_);
    glGenTextures(1, &frameCopy_);
    holdsFrameCopy_ = false;
}

void Pipeline::blur(Vec2 pixelSize, float radius) {
    holdsFrameCopy_ = true;
    glBindTexture(GL_TEXTURE_2D, frameCopy_);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, GLsizei(pixelSize.x), GLsizei(pixelSize.y), 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUseProgram(blurProgram_);
    glUniform1f(glGetUniformLocation(blurProgram_, "radius"), radius);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(canvasProgram_);
}

/// Where the drawing of a canvas goes off screen.
class Framebuffer {
public:
    Framebuffer() {
        glGenFramebuffers(1, &framebuffer_);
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

/// Declared in the order in which they are made.
struct Graphics {
    std::unique_ptr<GlContext> ownContext;
    std::unique_ptr<Pipeline> pipeline;
};

Graphics& graphics() {
    // Never destroyed: by the time statics go, the driver may be gone.
    static Graphics& instance = *new Graphics;
    return instance;
}

Pipeline& pipeline() {
    Graphics& state = graphics();
    if (!state.pipeline) {
        if (!GlContext::isAnyCurrent()) {
            state.ownContext = GlContext::openOffscreen();
        }
        state.pipeline = std::make_unique<Pipeline>();
    }
    return *state.pipeline;
}

} // namespace

void Renderer::drawToWindow(const Canvas& canvas, std::span<const Rect> changes, Color background) {
    pipeline().drawOneFrameAhead(canvas, changes, background, false);
}

void Renderer::drawChangesToWindow(const Canvas& canvas, std::span<const Rect> changes,
                                   Color background) {
    pipeline().drawOneFrameAhead(canvas, changes, background, true);
}

Image Renderer::readWindowFrame() {
    return pipeline().readKeptFrame();
}

void Renderer::sendPictures() {
    pipeline().textures().catchUp(Atlas::instance());
}

Image Renderer::drawToImage(const Canvas& canvas, Color background) {
    Pipeline& drawing = pipeline();
    Image image(int(canvas.pixelSize().x), int(canvas.pixelSize().y));
    const OffscreenTarget target(image.width, image.height);
    const Rect whole = canvas.area();
    drawing.draw(canvas, background, target.framebuffer(), std::span(&whole, 1));
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipVertically();
    return image;
}

Picture Renderer::drawToPicture(const Canvas& canvas, Color background) {
    Pipeline& drawing = pipeline();
    const int width = int(canvas.pixelSize().x);
    const int height = int(canvas.pixelSize().y);
    const int texture = drawing.textures().makeDrawn(width, height);
    {
        const Framebuffer target;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  drawing.textures().drawnTexture(texture), 0, 0);
        const Rect whole = canvas.area();
        drawing.draw(canvas, background, target.name(), std::span(&whole, 1));
    }
    // The canvas's bottom row is the texture's first.
    const auto deleteDrawn = [](const AtlasPlace* place) {
        // Once the renderer has shut down, its textures are gone already.
        if (graphics().pipeline) {
            graphics().pipeline->textures().deleteDrawn(place->texture);
        }
        delete place;
    };
    const std::shared_ptr<const AtlasPlace> place(
        new AtlasPlace{.texture = texture, .left = 0, .top = 1, .right = 1, .bottom = 0},
        deleteDrawn);
    return {width, height, place};
}

void Renderer::shutDown() {
    graphics().pipeline.reset();
    graphics().ownContext.reset();
    Atlas::instance().clear();
}

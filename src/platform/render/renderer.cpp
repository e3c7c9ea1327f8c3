#include "platform/render/renderer.h"

#include "platform/render/atlas_textures.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_context.h"
#include "platform/render/shaders.h"
#include "platform/render/whole_fill.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

void attachShader(GLuint program, GLenum type, std::initializer_list<const char*> sources) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, GLsizei(sources.size()), std::data(sources), nullptr);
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

GLuint makeProgram(const char* vertexSource, std::initializer_list<const char*> fragmentSources) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, {vertexSource});
    attachShader(program, GL_FRAGMENT_SHADER, fragmentSources);
    glLinkProgram(program);
    return program;
}

/// The program for what a canvas holds, with its clip or without, and for plain pictures alone or
/// for distance fields and greys too.
struct CanvasProgram {
    CanvasProgram(bool clips, bool plain)
        : program(makeProgram(
              Shaders::CANVAS_VERTEX,
              {"#version 300 es\n", clips ? "#define CLIPS 1\n" : "#define CLIPS 0\n",
               plain ? "#define PLAIN 1\n" : "#define PLAIN 0\n", Shaders::CANVAS_FRAGMENT})) {}
    CanvasProgram(const CanvasProgram&) = delete;
    CanvasProgram& operator=(const CanvasProgram&) = delete;
    ~CanvasProgram() { glDeleteProgram(program); }

    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }

    GLuint program;
    GLint screenSize = uniform("screenSize");
    GLint clipBox = uniform("clipBox");
    GLint clipSoftness = uniform("clipSoftness");
    GLint hole = uniform("hole");
    GLint holeSoftness = uniform("holeSoftness");
};

/// The whole pixels that a clip may show anything of: outside them, it shows nothing.
Rect pixelsWithin(const Rect& box, const Rect& area) {
    const Rect whole{{std::floor(box.min.x), std::floor(box.min.y)},
                     {std::ceil(box.max.x), std::ceil(box.max.y)}};
    return whole.intersected(area);
}

/// Whether the scissor alone carries out the clip on that canvas: its edges are hard and whole
/// pixels, or lie outside the canvas, and it has no hole. As the program clips, a softness of up
/// to a pixel is a hard edge.
bool isScissorEnough(const Canvas::Clip& clip, const Rect& canvasArea) {
    if (clip.softness.x > 1 || clip.softness.y > 1 ||
        (clip.hole.width() > 0 && clip.hole.height() > 0)) {
        return false;
    }
    const auto isWhole = [](float edge) { return std::floor(edge) == edge; };
    const Rect& box = clip.box;
    return (box.min.x <= canvasArea.min.x || isWhole(box.min.x)) &&
           (box.min.y <= canvasArea.min.y || isWhole(box.min.y)) &&
           (box.max.x >= canvasArea.max.x || isWhole(box.max.x)) &&
           (box.max.y >= canvasArea.max.y || isWhole(box.max.y));
}

/// A part of a clip's pixels, and whether the program must clip it there.
struct ClipPart {
    Rect pixels;
    bool clips = false;
};
using ClipParts = std::array<ClipPart, 5>;

/// Cuts the pixels of a clip, within `area`, into those that it shows whole, for the scissor
/// alone, and the strips along its edges that it fades or cuts through, for the program: a
/// software renderer pays for the program's clip in every pixel that it runs in. Gives how many
/// parts there are.
size_t splitClip(const Canvas::Clip& clip, const Rect& area, const Rect& canvasArea,
                 ClipParts& parts) {
    const Rect outer = pixelsWithin(clip.box, area);
    if (outer.isEmpty()) {
        return 0;
    }
    const bool hasHole = clip.hole.width() > 0 && clip.hole.height() > 0;
    if (isScissorEnough(clip, canvasArea) || hasHole) {
        parts[0] = {outer, !isScissorEnough(clip, canvasArea)};
        return 1;
    }
    // The program shows a pixel whole where its centre lies at least the softness, and at least
    // half a pixel, inside each edge.
    const Vec2 reach{std::max(clip.softness.x, 1.0f), std::max(clip.softness.y, 1.0f)};
    const Rect inner =
        Rect{{std::ceil(clip.box.min.x + reach.x - 1), std::ceil(clip.box.min.y + reach.y - 1)},
             {std::floor(clip.box.max.x - reach.x) + 1, std::floor(clip.box.max.y - reach.y) + 1}}
            .intersected(outer);
    if (inner.isEmpty()) {
        parts[0] = {outer, true};
        return 1;
    }
    size_t count = 0;
    parts[count++] = {inner, false};
    for (const Rect& strip :
         {Rect{outer.min, {outer.max.x, inner.min.y}}, Rect{{outer.min.x, inner.max.y}, outer.max},
          Rect{{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
          Rect{{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}}) {
        if (!strip.isEmpty()) {
            parts[count++] = {strip, true};
        }
    }
    return count;
}

void setScissor(const Rect& pixels) {
    glScissor(GLint(pixels.min.x), GLint(pixels.min.y), GLsizei(pixels.width()),
              GLsizei(pixels.height()));
}

void describeAttribute(GLuint location, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, type, GL_FALSE, sizeof(Canvas::Vertex),
                          reinterpret_cast<const void*>(offset));
}

/// A surface of the window's size, to draw into and copy from.
struct FrameTarget {
    /// Whether it had to be made anew for that size, and so holds nothing yet.
    bool keepOfSize(Vec2 wanted) {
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
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      pixels);
        }
        size = wanted;
        return true;
    }
    void release() {
        glDeleteFramebuffers(1, &framebuffer);
        if (isSampled) {
            glDeleteTextures(1, &pixels);
        } else {
            glDeleteRenderbuffers(1, &pixels);
        }
        framebuffer = 0;
        pixels = 0;
        size = {};
    }

    /// Whether a program reads it as a texture, where otherwise only blits read it.
    bool isSampled = false;
    GLuint pixels = 0;
    GLuint framebuffer = 0;
    /// Nothing while it holds no storage.
    Vec2 size;
};

/// The programs, buffers and textures that draw canvases in the current context.
class Pipeline {
public:
    Pipeline();
    ~Pipeline();

    /// How a frame comes by what lies under its first quads (see `under_`).
    enum class Under {
        /// It is kept already.
        Kept,
        /// It is drawn first.
        Drawn,
        /// The framebuffer holds it, as the last frame, which this one only adds to.
        InFramebuffer,
    };
    /// Draws what lies inside `areas` anew, and leaves the rest of the framebuffer as it was. With
    /// `underQuads`, the first that many quads are what lies under.
    void draw(const Canvas& canvas, Color background, GLuint framebuffer,
              std::span<const Rect> areas, uint32_t underQuads = 0, Under under = Under::Kept);
    /// Draws into the window's kept frame and shows it, and marks it as the work under way.
    void drawOneFrameAhead(const Canvas& canvas, std::span<const Rect> areas, Color background,
                           bool copiesOnlyAreas);
    /// Draws into the window's back buffer, over the frame that it holds, or whole where it holds
    /// none of that size; tells whether it drew whole.
    bool drawIntoBackBuffer(const Canvas& canvas, std::span<const Rect> areas, Color background);
    /// Whether the window's back buffer holds the last frame drawn into it.
    bool holdsFrameInBackBuffer() const { return backBufferFrame_ != Vec2(); }
    /// Marks what has been sent so far as the work under way, which the next drawing waits for.
    void markWorkUnderWay();
    Image readKeptFrame();
    AtlasTextures& textures() { return textures_; }

private:
    void sendGeometry(const Canvas& canvas);
    /// Draws the quads from `fromQuad` up to `toQuad`, with the blurs that come before them.
    void drawBatches(const Canvas& canvas, const Rect& area, std::span<const Rect> bounds,
                     uint32_t fromQuad = 0, uint32_t toQuad = UINT32_MAX);
    /// How many of the canvas's first quads the frame under it holds, or is to hold, and how it
    /// comes by them; notes the canvas as the last.
    uint32_t quadsUnder(const Canvas& canvas, bool isKeptWhole, Under& under);
    void releaseUnder();
    /// The program that clips, where the scissor is not enough, or the one that does not; the
    /// program for plain pictures where the quads are no more.
    void useClip(const Canvas::Clip& clip, bool clips, bool plain);
    /// Cuts each batch's quads into runs of plain pictures and of the rest.
    void findRuns(const Canvas& canvas);
    void use(const CanvasProgram& program);
    void blur(Vec2 pixelSize, float radius);
    /// Copies what lies under the frame's first quads into the scissor's box.
    void copyUnder();
    /// The same, with a fill over the whole frame laid over the copy, as drawing the fill over it
    /// would.
    void copyUnderFilled(Color fill);
    /// Waits until the work under way has been drawn: so that a renderer that draws in threads of
    /// its own holds one frame's commands at a time, not as many as the game can send while the
    /// threads are busy.
    void awaitWorkUnderWay();
    /// Notes that the drawing reads that texture. Were the work sent since the last wait to read
    /// more textures with it than a software renderer takes in one go, first waits until that
    /// work has been drawn.
    void noteRead(unsigned texture, size_t bytes);
    /// Waits until what has been sent so far is drawn, before the drawing goes on into another
    /// target. A software renderer takes up the work sent for each target, while that for the
    /// last is still being drawn, as a lot of its own, and a lot lets go of the textures that it
    /// read, deleted or not, only once it is taken up again: the lots that only the rare frames
    /// that draw into several targets took up held what they read for seconds or minutes, the
    /// shared pages and pictures of the scenes before among them.
    void finishTarget();
    void releaseFrameCopy();

    /// For a software renderer, a fragment that the program clips costs a third more than one
    /// that the scissor clips, and most draw calls need no more than the scissor.
    CanvasProgram clipping_{true, false};
    CanvasProgram unclipped_{false, false};
    /// Pictures are most of what is drawn, text and greys little of it.
    CanvasProgram plainClipping_{true, true};
    CanvasProgram plainUnclipped_{false, true};
    const CanvasProgram* inUse_ = nullptr;
    GLuint blurProgram_ = makeProgram(Shaders::WHOLE_SCREEN_VERTEX, {Shaders::BLUR_FRAGMENT});
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    /// What a blur reads: the frame so far, with its mip levels. It is as large as the window and
    /// wanted only while a pop-up blurs what lies behind it, so it is given back after. Its storage
    /// is made once for its size and written over by each frame that blurs: were it made anew each
    /// time, the renderer would hold the old ones until the frames that read them were drawn,
    /// three windows' worth on a large screen.
    GLuint frameCopy_ = 0;
    /// Nothing while it holds no storage.
    Vec2 frameCopySize_;
    size_t indexedQuads_ = 0;
    GLsync workUnderWay_ = nullptr;
    /// The textures read since the work sent was last drawn. A software renderer cuts the work
    /// of a frame that reads more than 64 MB of textures in parts, and takes on the next part
    /// while the last is still being drawn. It keeps each part, with the textures that it read,
    /// until it takes it up again, and it takes up a later one only while the first is busy: the
    /// large pictures of the map that a frame read in a later part stayed in memory after they
    /// were deleted, up to 40 MB on a large screen, until some frame was cut again, minutes
    /// after. Work that never reads more than that is never cut, and its one part lets go of
    /// what it read as the next begins.
    std::vector<unsigned> texturesRead_;
    size_t bytesRead_ = 0;
    /// What the window shows, drawn off screen and copied to it at each present: the window's own
    /// back buffer holds nothing reliable after a swap, so a present that draws only what changed
    /// draws here.
    FrameTarget kept_;
    /// The size of the frame that the window's back buffer holds while it is drawn into directly;
    /// nothing once a frame goes through `kept_`, as a swap leaves the back buffer undefined.
    Vec2 backBufferFrame_;
    std::vector<Rect> batchBounds_;
    std::vector<Rect> disjointAreas_;
    /// What stays the same under what a frame changes: the window's frame drawn only up to the
    /// first quad that changed, while the frames after begin with the same quads. An animation
    /// over a scene, as a hero's breath or a pop-up's dim, then draws only what lies above that
    /// quad, over a copy of the rest. It is as large as the window, and given back as soon as a
    /// frame begins otherwise.
    Canvas under_;
    uint32_t underQuads_ = 0;
    uint32_t underGeneration_ = 0;
    /// Copied into each box by a program that reads it, not by a blit: a software renderer draws
    /// all that it was sent before a blit and again after it, and wakes every one of its threads
    /// for each, where the boxes of a frame drawn by programs alone are drawn all at once.
    FrameTarget underFrame_{.isSampled = true};
    GLuint copyUnderProgram_ = makeProgram(Shaders::WHOLE_SCREEN_VERTEX, {Shaders::COPY_FRAGMENT});
    /// The last canvas drawn into the window, and the first of its quads that differed from the
    /// one before.
    Canvas last_;
    uint32_t lastGeneration_ = 0;
    uint32_t lastChangedFrom_ = 0;
    /// Of each batch in turn, its quads in runs that are plain pictures or not.
    struct Run {
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
        bool isPlain = false;
    };
    std::vector<Run> runs_;
    /// Where each batch's runs begin in `runs_`, and one past the last.
    std::vector<size_t> firstRuns_;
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

/// The areas, with those that overlap joined into one box, until none do.
void joinOverlapping(std::span<const Rect> areas, std::vector<Rect>& joined) {
    joined.assign(areas.begin(), areas.end());
    for (size_t i = 0; i < joined.size();) {
        const auto other = std::find_if(joined.begin() + std::ptrdiff_t(i) + 1, joined.end(),
                                        [&](const Rect& box) { return box.overlaps(joined[i]); });
        if (other == joined.end()) {
            ++i;
            continue;
        }
        joined[i] = joined[i].united(*other);
        joined.erase(other);
        i = 0;
    }
}

/// How many quads, from the first, both canvases draw alike in the same draw calls.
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
        if (batch.texture != otherBatch.texture || batch.clip != otherBatch.clip ||
            batch.blurRadius != otherBatch.blurRadius || batch.firstQuad != otherBatch.firstQuad) {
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

/// Whether something is blurred before that quad.
bool blursBefore(const Canvas& canvas, uint32_t quad) {
    return std::ranges::any_of(canvas.batches(), [quad](const Canvas::Batch& batch) {
        return batch.blurRadius > 0 && batch.firstQuad < quad;
    });
}

/// Whether the quad is a picture in its own colours: no distance field, and no grey.
bool isPlain(const Canvas::Vertex& corner) {
    return corner.fieldSpread == 0 && corner.saturation == 255;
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
    for (const CanvasProgram* program :
         {&clipping_, &unclipped_, &plainClipping_, &plainUnclipped_}) {
        glUseProgram(program->program);
        glUniform1f(program->uniform("colorOne"), Canvas::COLOR_ONE);
    }
    glUseProgram(0);
}

Pipeline::~Pipeline() {
    releaseUnder();
    glDeleteSync(workUnderWay_);
    kept_.release();
    glDeleteTextures(1, &frameCopy_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteProgram(copyUnderProgram_);
    glDeleteProgram(blurProgram_);
}

void Pipeline::draw(const Canvas& canvas, Color background, GLuint framebuffer,
                    std::span<const Rect> areas, uint32_t underQuads, Under under) {
    awaitWorkUnderWay();
    textures_.catchUp(Atlas::instance());
    textures_.awaitLate(Atlas::instance(), canvas.awaitedLateNumber());
    sendGeometry(canvas);
    if (frameCopySize_ != Vec2() && !blursAnything(canvas)) {
        releaseFrameCopy();
    }

    const Vec2 size = canvas.pixelSize();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
    glClearColor(background.r * background.a, background.g * background.a,
                 background.b * background.a, background.a);
    for (const CanvasProgram* program :
         {&clipping_, &unclipped_, &plainClipping_, &plainUnclipped_}) {
        glUseProgram(program->program);
        glUniform2f(program->screenSize, size.x, size.y);
    }
    findRuns(canvas);
    inUse_ = nullptr;
    // A software renderer fills only the pixels inside the scissor, and the draw calls that miss
    // an area are not sent at all.
    glEnable(GL_SCISSOR_TEST);
    if (under == Under::Drawn && framebuffer == 0) {
        // The window's pixels fall on the edges of shapes otherwise than those of a surface off
        // screen: what lies under is drawn in the window's back buffer and copied from there, and
        // the frame is drawn whole over it.
        setScissor(canvas.area());
        glClear(GL_COLOR_BUFFER_BIT);
        drawBatches(canvas, canvas.area(), {}, 0, underQuads);
        under = Under::InFramebuffer;
    } else if (under == Under::Drawn) {
        underFrame_.keepOfSize(size);
        glBindFramebuffer(GL_FRAMEBUFFER, underFrame_.framebuffer);
        setScissor(canvas.area());
        glClear(GL_COLOR_BUFFER_BIT);
        drawBatches(canvas, canvas.area(), {}, 0, underQuads);
        finishTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    if (under == Under::InFramebuffer) {
        underFrame_.keepOfSize(size);
        setScissor(canvas.area());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, underFrame_.framebuffer);
        glBlitFramebuffer(0, 0, GLint(size.x), GLint(size.y), 0, 0, GLint(size.x), GLint(size.y),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        finishTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    // A fill over the whole frame just above what lies under, as a dim while it fades, is laid
    // over the copy of it.
    const std::optional<Color> fill = under != Under::InFramebuffer && underQuads > 0
                                          ? wholeFillAt(canvas, underQuads)
                                          : std::nullopt;
    const uint32_t fromQuad = underQuads + (fill ? 1 : 0);
    // Each area begins as what lies under it, or as the background.
    const auto begin = [&](const Rect& area) {
        setScissor(area);
        if (under == Under::InFramebuffer) {
            return;
        }
        if (underQuads == 0) {
            glClear(GL_COLOR_BUFFER_BIT);
        } else if (fill) {
            copyUnderFilled(*fill);
        } else {
            copyUnder();
        }
    };
    if (areas.size() == 1 && areas.front() == canvas.area()) {
        begin(canvas.area());
        drawBatches(canvas, canvas.area(), {}, fromQuad);
    } else {
        measureBatches(canvas, batchBounds_);
        // Areas that overlap each begin as what lies under them, but over the last frame they
        // would add their quads twice where they meet.
        if (under == Under::InFramebuffer) {
            joinOverlapping(areas, disjointAreas_);
            areas = disjointAreas_;
        }
        for (const Rect& area : areas) {
            begin(area);
            drawBatches(canvas, area, batchBounds_, fromQuad);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void Pipeline::copyUnder() {
    glDisable(GL_BLEND);
    glUseProgram(copyUnderProgram_);
    inUse_ = nullptr;
    glBindTexture(GL_TEXTURE_2D, underFrame_.pixels);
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

void Pipeline::drawBatches(const Canvas& canvas, const Rect& area, std::span<const Rect> bounds,
                           uint32_t fromQuad, uint32_t toQuad) {
    const std::span<const Canvas::Batch> batches = canvas.batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        const Canvas::Batch& batch = batches[i];
        const uint32_t first = std::max(batch.firstQuad, fromQuad);
        const uint32_t end = std::min(batch.firstQuad + batch.quadCount, toQuad);
        // A blur, which has no quads, stands before the quad that follows it.
        const bool isInRange = batch.quadCount == 0
                                   ? batch.firstQuad >= fromQuad && batch.firstQuad < toQuad
                                   : first < end;
        if (!isInRange || (!bounds.empty() && !bounds[i].overlaps(area))) {
            continue;
        }
        if (batch.blurRadius > 0) {
            setScissor(area);
            blur(canvas.pixelSize(), batch.blurRadius);
        }
        ClipParts parts;
        const size_t partCount = splitClip(batch.clip, area, canvas.area(), parts);
        if (partCount == 0) {
            continue;
        }
        noteRead(textures_.nameOf(batch.texture), textures_.bytesOf(batch.texture));
        textures_.bind(batch.texture);
        for (size_t run = firstRuns_[i]; run < firstRuns_[i + 1]; ++run) {
            const uint32_t runFirst = std::max(runs_[run].firstQuad, first);
            const uint32_t runEnd = std::min(runs_[run].firstQuad + runs_[run].quadCount, end);
            if (runFirst >= runEnd) {
                continue;
            }
            for (size_t part = 0; part < partCount; ++part) {
                setScissor(parts[part].pixels);
                useClip(batch.clip, parts[part].clips, runs_[run].isPlain);
                glDrawElements(GL_TRIANGLES, GLsizei(6 * (runEnd - runFirst)), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(6 * runFirst * sizeof(GLuint)));
            }
        }
    }
}

void Pipeline::findRuns(const Canvas& canvas) {
    // A run of a few plain quads among others would cost a draw call more than it saves.
    constexpr uint32_t FEWEST_PLAIN_QUADS = 8;
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    runs_.clear();
    firstRuns_.clear();
    for (const Canvas::Batch& batch : canvas.batches()) {
        firstRuns_.push_back(runs_.size());
        const uint32_t end = batch.firstQuad + batch.quadCount;
        for (uint32_t quad = batch.firstQuad; quad < end;) {
            uint32_t plainEnd = quad;
            while (plainEnd < end && isPlain(vertices[4 * plainEnd])) {
                ++plainEnd;
            }
            const bool isWholeBatch = quad == batch.firstQuad && plainEnd == end;
            const bool isPlainRun = plainEnd - quad >= FEWEST_PLAIN_QUADS || isWholeBatch;
            uint32_t runEnd = plainEnd;
            if (!isPlainRun) {
                runEnd = std::max(plainEnd, quad + 1);
                while (runEnd < end && !isPlain(vertices[4 * runEnd])) {
                    ++runEnd;
                }
            }
            if (!isPlainRun && runs_.size() > firstRuns_.back() && !runs_.back().isPlain) {
                runs_.back().quadCount += runEnd - quad;
            } else {
                runs_.push_back({quad, runEnd - quad, isPlainRun});
            }
            quad = runEnd;
        }
    }
    firstRuns_.push_back(runs_.size());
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

void Pipeline::releaseUnder() {
    underQuads_ = 0;
    underFrame_.release();
}

void Pipeline::drawOneFrameAhead(const Canvas& canvas, std::span<const Rect> areas,
                                 Color background, bool copiesOnlyAreas) {
    const Rect whole = canvas.area();
    const bool isNew = kept_.keepOfSize(canvas.pixelSize());
    Under under = Under::Kept;
    const uint32_t underQuads = quadsUnder(canvas, !isNew, under);
    draw(canvas, background, kept_.framebuffer, isNew ? std::span(&whole, 1) : areas, underQuads,
         under);
    const auto width = GLint(kept_.size.x);
    const auto height = GLint(kept_.size.y);
    finishTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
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
    backBufferFrame_ = {};
    markWorkUnderWay();
}

bool Pipeline::drawIntoBackBuffer(const Canvas& canvas, std::span<const Rect> areas,
                                  Color background) {
    const Rect whole = canvas.area();
    const bool isHeld = backBufferFrame_ == canvas.pixelSize();
    // The back buffer is the kept frame now: a copy of it would only be drawn twice.
    kept_.release();
    Under under = Under::Kept;
    const uint32_t underQuads = quadsUnder(canvas, isHeld, under);
    // What lies under is drawn here first, over the whole of what the frame held.
    const bool isWhole = !isHeld || under == Under::Drawn;
    draw(canvas, background, 0, isWhole ? std::span(&whole, 1) : areas, underQuads, under);
    backBufferFrame_ = canvas.pixelSize();
    markWorkUnderWay();
    return isWhole;
}

void Pipeline::markWorkUnderWay() {
    glDeleteSync(workUnderWay_);
    workUnderWay_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Pipeline::awaitWorkUnderWay() {
    if (workUnderWay_) {
        constexpr GLuint64 LONGEST_WAIT_NS = 1'000'000'000;
        glClientWaitSync(workUnderWay_, GL_SYNC_FLUSH_COMMANDS_BIT, LONGEST_WAIT_NS);
        glDeleteSync(std::exchange(workUnderWay_, nullptr));
    }
    texturesRead_.clear();
    bytesRead_ = 0;
}

void Pipeline::finishTarget() {
    glFinish();
    texturesRead_.clear();
    bytesRead_ = 0;
}

void Pipeline::noteRead(unsigned texture, size_t bytes) {
    // Short of where the renderer cuts, for what it rounds up.
    constexpr size_t MOST_BYTES_READ = size_t(60) << 20;
    if (std::ranges::find(texturesRead_, texture) != texturesRead_.end()) {
        return;
    }
    if (!texturesRead_.empty() && bytesRead_ + bytes >= MOST_BYTES_READ) {
        glFinish();
        texturesRead_.clear();
        bytesRead_ = 0;
    }
    texturesRead_.push_back(texture);
    bytesRead_ += bytes;
}

Image Pipeline::readKeptFrame() {
    const Vec2 size = kept_.framebuffer ? kept_.size : backBufferFrame_;
    Image image(int(size.x), int(size.y));
    if (size != Vec2()) {
        glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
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

void Pipeline::useClip(const Canvas::Clip& clip, bool clips, bool plain) {
    if (!clips) {
        use(plain ? plainUnclipped_ : unclipped_);
        return;
    }
    const CanvasProgram& clipping = plain ? plainClipping_ : clipping_;
    use(clipping);
    glUniform4f(clipping.clipBox, clip.box.min.x, clip.box.min.y, clip.box.max.x, clip.box.max.y);
    glUniform2f(clipping.clipSoftness, clip.softness.x, clip.softness.y);
    const Vec2 center = clip.hole.center();
    glUniform4f(clipping.hole, center.x, center.y, clip.hole.width() / 2, clip.hole.height() / 2);
    glUniform1f(clipping.holeSoftness, clip.holeSoftness);
}

void Pipeline::use(const CanvasProgram& program) {
    if (inUse_ != &program) {
        glUseProgram(program.program);
        inUse_ = &program;
    }
}

void Pipeline::releaseFrameCopy() {
    glDeleteTextures(1, &frameCopy_);
    glGenTextures(1, &frameCopy_);
    frameCopySize_ = {};
}

/// Every level down to a single pixel.
GLsizei frameCopyLevels(GLsizei width, GLsizei height) {
    return GLsizei(std::bit_width(unsigned(std::max(width, height))));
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
    noteRead(frameCopy_,
             AtlasTextures::storageBytes(width, height, 1, frameCopyLevels(width, height)));
    glBindTexture(GL_TEXTURE_2D, frameCopy_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glGenerateMipmap(GL_TEXTURE_2D);
    finishTarget();
    glUseProgram(blurProgram_);
    glUniform1f(glGetUniformLocation(blurProgram_, "radius"), radius);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    inUse_ = nullptr;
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

bool Renderer::drawIntoBackBuffer(const Canvas& canvas, std::span<const Rect> changes,
                                  Color background) {
    return pipeline().drawIntoBackBuffer(canvas, changes, background);
}

Image Renderer::drawWholeWhereShown(const Canvas& canvas, Color background) {
    Pipeline& drawing = pipeline();
    if (!drawing.holdsFrameInBackBuffer()) {
        return drawToImage(canvas, background);
    }
    const Rect whole = canvas.area();
    drawing.draw(canvas, background, 0, std::span(&whole, 1));
    return drawing.readKeptFrame();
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
    drawing.markWorkUnderWay();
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

void Renderer::drawIntoPicture(const Canvas& canvas, const Picture& picture,
                               std::span<const Rect> areas, Color background) {
    if (areas.empty()) {
        return;
    }
    Pipeline& drawing = pipeline();
    {
        const Framebuffer target;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  drawing.textures().drawnTexture(picture.place().texture), 0, 0);
        drawing.draw(canvas, background, target.name(), areas);
    }
    drawing.markWorkUnderWay();
}

void Renderer::shutDown() {
    graphics().pipeline.reset();
    graphics().ownContext.reset();
    Atlas::instance().clear();
}

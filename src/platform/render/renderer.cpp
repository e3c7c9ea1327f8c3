#include "platform/render/renderer.h"

#include "platform/render/atlas_textures.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_context.h"
#include "platform/render/pipeline.h"
#include "platform/render/shaders.h"
#include "platform/render/whole_fill.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

/// For the program that reads every shared page at once.
constexpr const char* MOST_PAGES_DEFINITION = "#define MOST_PAGES 12\n";
static_assert(Atlas::MOST_PAGES == 12);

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

/// The library's fence, which the pipeline holds by a handle of its own.
GLsync asSync(GlPipeline::Fence* fence) {
    return reinterpret_cast<GLsync>(fence);
}

} // namespace

namespace GlPipeline {

Rect quadBounds(const Canvas::Vertex* corner) {
    Rect box{{corner->x, corner->y}, {corner->x, corner->y}};
    for (int i = 1; i < 4; ++i) {
        box = box.united({{corner[i].x, corner[i].y}, {corner[i].x, corner[i].y}});
    }
    return box;
}

float pixelsOf(std::span<const Canvas::Vertex> vertices, uint32_t first, uint32_t end,
               const Rect& area) {
    float pixels = 0;
    for (uint32_t quad = first; quad < end; ++quad) {
        const Rect box = quadBounds(&vertices[4 * quad]).intersected(area);
        pixels += box.isEmpty() ? 0 : box.width() * box.height();
    }
    return pixels;
}

/// Whether the quad is a picture in its own colours, or darker: no distance field, no grey, and a
/// tint that brightens no channel past what the picture covers (or, for added light, past white).
bool isPlain(const Canvas::Vertex* quad) {
    const auto isDim = [](const Canvas::Vertex& corner) {
        const uint16_t brightest = std::max({corner.color[0], corner.color[1], corner.color[2]});
        return brightest <= (corner.color[3] > 0 ? corner.color[3] : Canvas::COLOR_ONE);
    };
    return quad->fieldSpread == 0 && quad->saturation == 255 && std::all_of(quad, quad + 4, isDim);
}

GLuint makeProgram(std::initializer_list<const char*> vertexSources,
                   std::initializer_list<const char*> fragmentSources) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, vertexSources);
    attachShader(program, GL_FRAGMENT_SHADER, fragmentSources);
    glLinkProgram(program);
    return program;
}

bool choosesSamplerByQuad() {
    // As "OpenGL ES GLSL ES 3.20": from 3.20 on, a sampler of an array may be chosen by a value
    // that is the same across each draw call's primitive.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    const char* number = version ? std::strrchr(version, ' ') : nullptr;
    int major = 0;
    int minor = 0;
    return number && std::sscanf(number, "%d.%d", &major, &minor) == 2 &&
           major * 100 + minor >= 320;
}

CanvasProgram::CanvasProgram(bool clips, bool plain, bool fill, bool field, bool readsPages)
    : program(makeProgram(
          {readsPages ? "#version 320 es\n" : "#version 300 es\n", Shaders::CANVAS_VERTEX},
          {readsPages ? "#version 320 es\n" : "#version 300 es\n",
           clips ? "#define CLIPS 1\n" : "#define CLIPS 0\n",
           plain ? "#define PLAIN 1\n" : "#define PLAIN 0\n",
           fill ? "#define FILL 1\n" : "#define FILL 0\n",
           field ? "#define FIELD 1\n" : "#define FIELD 0\n",
           readsPages ? "#define PAGES 1\n" : "#define PAGES 0\n", MOST_PAGES_DEFINITION,
           Shaders::CANVAS_FRAGMENT})),
      readsPages(readsPages) {}

CanvasProgram::~CanvasProgram() {
    glDeleteProgram(program);
}

GLint CanvasProgram::uniform(const char* name) const {
    return glGetUniformLocation(program, name);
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
         {&clipping_, &unclipped_, &plainClipping_, &plainUnclipped_, &fillClipping_,
          &fillUnclipped_, &fieldClipping_, &fieldUnclipped_}) {
        glUseProgram(program->program);
        glUniform1f(program->uniform("colorOne"), Canvas::COLOR_ONE);
        if (program->readsPages) {
            std::array<GLint, Atlas::MOST_PAGES> units{};
            for (int page = 0; page < Atlas::MOST_PAGES; ++page) {
                units[page] = CanvasProgram::PAGE_UNIT + page;
            }
            glUniform1iv(program->uniform("fieldPages"), Atlas::MOST_PAGES, units.data());
        }
    }
    if (readsPagesAtOnce_) {
        bindLevelZeroForPages();
    }
    makeReady({&fillClipping_, &fillUnclipped_});
    glUseProgram(coverProgram_);
    glUniform1f(glGetUniformLocation(coverProgram_, "colorOne"), Canvas::COLOR_ONE);
    glUniform1i(glGetUniformLocation(coverProgram_, "beneath"), 1);
    glUseProgram(0);
    // Every program is made. What the compiler keeps for the next, its library of built-in
    // functions above all, would otherwise stay for the life of the process.
    glReleaseShaderCompiler();
}

void Pipeline::makeReady(std::initializer_list<const CanvasProgram*> programs) {
    const Canvas::Vertex nothing[4] = {};
    const GLuint corners[6] = {0, 1, 2, 0, 2, 3};
    glBufferData(GL_ARRAY_BUFFER, sizeof(nothing), nothing, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    const auto drawNothing = [&] {
        for (const CanvasProgram* program : programs) {
            glUseProgram(program->program);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
    };
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    drawNothing();
    FrameTarget surface;
    surface.keepOfSize({1, 1});
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    drawNothing();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
    glFinish();
    surface.release();
}

Pipeline::~Pipeline() {
    releaseUnder();
    releaseStill();
    releaseBeneath();
    glDeleteSync(asSync(workUnderWay_));
    kept_.release();
    glDeleteTextures(1, &frameCopy_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteProgram(copyUnderProgram_);
    glDeleteProgram(blurProgram_);
    glDeleteProgram(coverProgram_);
    glDeleteSamplers(1, &levelZeroSampler_);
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
         {&clipping_, &unclipped_, &plainClipping_, &plainUnclipped_, &fillClipping_,
          &fillUnclipped_, &fieldClipping_, &fieldUnclipped_}) {
        glUseProgram(program->program);
        glUniform2f(program->screenSize, size.x, size.y);
    }
    findRuns(canvas);
    findLevelZeroRuns(canvas);
    measureRuns(canvas);
    inUse_ = nullptr;
    // A software renderer fills only the pixels inside the scissor, and the draw calls that miss
    // an area are not sent at all.
    glEnable(GL_SCISSOR_TEST);
    // For the window's frame: what shows still is copied in place of drawing it, or taken as the
    // frame draws that far.
    const uint32_t stillQuads = std::exchange(stillUnder_, 0);
    uint32_t keepsStillAt = std::exchange(keepsStillAt_, 0);
    // Draws the whole frame, into the framebuffer bound, from its first quad up to `toQuad`.
    const auto drawFromFirst = [&](GLuint target, uint32_t toQuad) {
        setScissor(canvas.area());
        uint32_t from = 0;
        if (stillQuads > 0 && stillQuads <= toQuad) {
            copyUnder(still_);
            from = stillQuads;
        } else {
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (keepsStillAt > from && keepsStillAt <= toQuad) {
            drawBatches(canvas, canvas.area(), {}, from, keepsStillAt);
            keepStill(canvas, target);
            setScissor(canvas.area());
            from = std::exchange(keepsStillAt, 0);
        }
        drawBatches(canvas, canvas.area(), {}, from, toQuad);
    };
    if (under == Under::Drawn && framebuffer == 0) {
        // The window's pixels fall on the edges of shapes otherwise than those of a surface off
        // screen: what lies under is drawn in the window's back buffer and copied from there, and
        // the frame is drawn whole over it.
        drawFromFirst(framebuffer, underQuads);
        under = Under::InFramebuffer;
    } else if (under == Under::Drawn) {
        underFrame_.keepOfSize(size);
        glBindFramebuffer(GL_FRAMEBUFFER, underFrame_.framebuffer);
        drawFromFirst(underFrame_.framebuffer, underQuads);
        finishTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    // Where nothing kept lies higher, the still frame is what lies under.
    const bool isUnderStill = under == Under::Kept && stillQuads > underQuads;
    if (isUnderStill) {
        underQuads = stillQuads;
    }
    if (under == Under::InFramebuffer) {
        copyFrame(framebuffer, underFrame_, size);
    }
    // A fill over the whole frame just above what lies under, as a dim while it fades, is laid
    // over the copy of it.
    const std::optional<Color> fill =
        under != Under::InFramebuffer && underQuads > 0 && !isUnderStill
            ? wholeFillAt(canvas, underQuads)
            : std::nullopt;
    uint32_t fromQuad = underQuads + (fill ? 1 : 0);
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
            copyUnder(isUnderStill ? still_ : underFrame_);
        }
    };
    if (areas.size() == 1 && areas.front() == canvas.area()) {
        begin(canvas.area());
        // Drawn whole, the framebuffer holds the frame drawn up to each quad in turn.
        if (keepsStillAt > 0 && keepsStillAt >= fromQuad) {
            drawBatches(canvas, canvas.area(), {}, fromQuad, keepsStillAt);
            keepStill(canvas, framebuffer);
            setScissor(canvas.area());
            fromQuad = keepsStillAt;
        }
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

void Pipeline::drawBatches(const Canvas& canvas, const Rect& area, std::span<const Rect> bounds,
                           uint32_t fromQuad, uint32_t toQuad) {
    const std::span<const Canvas::Batch> batches = canvas.batches();
    const bool byLevel = splitsByLevel(canvas, area, fromQuad);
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
            readLevelZeroOnly(false);
            blur(canvas.pixelSize(), batch.blurRadius);
        }
        ClipParts parts;
        const size_t partCount = splitClip(batch.clip, area, canvas.area(), parts);
        if (partCount == 0) {
            continue;
        }
        const std::vector<Run>& runs = byLevel ? levelRuns_ : runs_;
        const std::vector<Rect>& runBounds = byLevel ? levelRunBounds_ : runBounds_;
        const std::vector<size_t>& firstRuns = byLevel ? levelFirstRuns_ : firstRuns_;
        bool isBound = false;
        for (size_t run = firstRuns[i]; run < firstRuns[i + 1]; ++run) {
            const uint32_t runFirst = std::max(runs[run].firstQuad, first);
            uint32_t runEnd = std::min(runs[run].firstQuad + runs[run].quadCount, end);
            Rect runBox = runBounds[run];
            // Runs of text that reads every page are cut as the pages took turns, for the levels
            // that they would read, but change no state between them.
            while (runs[run].readsEveryPage && run + 1 < firstRuns[i + 1]) {
                ++run;
                runEnd = std::min(runs[run].firstQuad + runs[run].quadCount, end);
                runBox = runBox.united(runBounds[run]);
            }
            if (runFirst >= runEnd || !runBox.overlaps(area)) {
                continue;
            }
            for (size_t part = 0; part < partCount; ++part) {
                if (!runBox.overlaps(parts[part].pixels)) {
                    continue;
                }
                if (!isBound) {
                    bindRun(batch, runs[run]);
                    isBound = true;
                }
                if (!runs[run].isFill && !runs[run].readsEveryPage) {
                    readLevelZeroOnly(runs[run].readsLevelZeroOnly);
                }
                setScissor(parts[part].pixels);
                useClip(batch.clip, parts[part].clips, runs[run]);
                glDrawElements(GL_TRIANGLES, GLsizei(6 * (runEnd - runFirst)), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(6 * runFirst * sizeof(GLuint)));
            }
        }
    }
    readLevelZeroOnly(false);
}

void Pipeline::bindRun(const Canvas::Batch& batch, const Run& run) {
    if (!run.readsEveryPage) {
        noteRead(textures_.nameOf(batch.texture, run.page),
                 textures_.bytesOf(batch.texture, run.page));
        textures_.bind(batch.texture, run.page);
        return;
    }
    for (int page = 0; page < Atlas::MOST_PAGES; ++page) {
        // An empty unit would key the renderer's code for the program otherwise, to be made again
        // as the pages are begun.
        const int shown = textures_.nameOf(AtlasPlace::SHARED, page) != 0 ? page : 0;
        noteRead(textures_.nameOf(AtlasPlace::SHARED, shown),
                 textures_.bytesOf(AtlasPlace::SHARED, shown));
        glActiveTexture(GLenum(GL_TEXTURE0 + CanvasProgram::PAGE_UNIT + page));
        textures_.bind(AtlasPlace::SHARED, shown);
    }
    glActiveTexture(GL_TEXTURE0);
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
        blitAreas(areas);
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
    const bool isShown = backBufferFrame_ == canvas.pixelSize();
    // The back buffer is the kept frame now: a copy of it would only be drawn twice.
    kept_.release();
    if (const std::optional<bool> isCoveredWhole =
            drawUnderCover(canvas, areas, background, isShown)) {
        return *isCoveredWhole;
    }
    // Over a picture laid over the whole frame, what the last canvas noted holds is not shown.
    const bool isHeld = isShown && !std::exchange(isBackBufferCovered_, false);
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
    glDeleteSync(asSync(workUnderWay_));
    workUnderWay_ = reinterpret_cast<Fence*>(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
}

void Pipeline::awaitWorkUnderWay() {
    if (workUnderWay_) {
        constexpr GLuint64 LONGEST_WAIT_NS = 1'000'000'000;
        glClientWaitSync(asSync(workUnderWay_), GL_SYNC_FLUSH_COMMANDS_BIT, LONGEST_WAIT_NS);
        glDeleteSync(asSync(std::exchange(workUnderWay_, nullptr)));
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

void Pipeline::useClip(const Canvas::Clip& clip, bool clips, const Run& run) {
    if (!clips) {
        use(run.isFill    ? fillUnclipped_
            : run.isPlain ? plainUnclipped_
            : run.isField ? fieldUnclipped_
                          : unclipped_);
        return;
    }
    const CanvasProgram& clipping = run.isFill    ? fillClipping_
                                    : run.isPlain ? plainClipping_
                                    : run.isField ? fieldClipping_
                                                  : clipping_;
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

} // namespace GlPipeline

using GlPipeline::graphics;
using GlPipeline::pipeline;
using GlPipeline::Pipeline;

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
    if (drawing.coverOf(canvas) > 0) {
        drawing.drawCoveredWhole(canvas, background);
    } else {
        drawing.draw(canvas, background, 0, std::span(&whole, 1));
    }
    return drawing.readKeptFrame();
}

Image Renderer::readWindowFrame() {
    return pipeline().readKeptFrame();
}

void Renderer::sendPictures() {
    pipeline().textures().catchUp(Atlas::instance());
}

void Renderer::shutDown() {
    graphics().pipeline.reset();
    graphics().ownContext.reset();
    Atlas::instance().clear();
}

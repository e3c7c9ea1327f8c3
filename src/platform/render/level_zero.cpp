// The runs of quads whose pictures are never shrunk enough to reach the shared pages' smaller
// levels, and the sampler that reads only the largest level for them.

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

/// Texels to a pixel, along either side of the screen, up to which a picture with the sprites'
/// sharpening (a bias of -0.6 levels, where 2^0.6 is about 1.52) still samples the largest level
/// alone. Short of that by a margin for the rounding of the renderer's own estimate.
constexpr float MOST_TEXELS_PER_PIXEL = 1.45f;
/// A run of a few such quads among others would cost a draw call more than it saves, unless they
/// cover as many pixels as a change of sampler is worth.
constexpr uint32_t FEWEST_LEVEL_ZERO_QUADS = 4;
/// An area at least this large is drawn in the runs cut by levels whatever they hold.
constexpr float LEAST_LEVEL_ZERO_AREA = 250'000;
/// A software renderer takes about as long to change samplers between two draw calls as to read
/// this many pixels through the cheaper one.
constexpr float PIXELS_A_SAMPLER_CHANGE = 10'000;

/// Whether the triangle's texels, stretched over its pixels, come closer together than the
/// largest level allows along either side of the screen.
bool shrinksPast(const Canvas::Vertex& a, const Canvas::Vertex& b, const Canvas::Vertex& c) {
    constexpr float SIDE = Atlas::PAGE_SIZE;
    const float x1 = b.x - a.x;
    const float y1 = b.y - a.y;
    const float x2 = c.x - a.x;
    const float y2 = c.y - a.y;
    const float area = x1 * y2 - x2 * y1;
    // Less than a thousandth of a pixel covers nothing: its texels are never read.
    if (std::abs(area) < 1e-3f) {
        return false;
    }
    const float u1 = (b.u - a.u) * SIDE;
    const float v1 = (b.v - a.v) * SIDE;
    const float u2 = (c.u - a.u) * SIDE;
    const float v2 = (c.v - a.v) * SIDE;
    // The texels that one pixel across and one pixel up span.
    const float uAcross = (u1 * y2 - u2 * y1) / area;
    const float vAcross = (v1 * y2 - v2 * y1) / area;
    const float uUp = (u2 * x1 - u1 * x2) / area;
    const float vUp = (v2 * x1 - v1 * x2) / area;
    constexpr float MOST = MOST_TEXELS_PER_PIXEL * MOST_TEXELS_PER_PIXEL;
    return uAcross * uAcross + vAcross * vAcross > MOST || uUp * uUp + vUp * vUp > MOST;
}

/// Whether the quad, two triangles, samples the largest level of a shared page alone.
bool readsLevelZeroOnly(const Canvas::Vertex* corner) {
    return !shrinksPast(corner[0], corner[1], corner[2]) &&
           !shrinksPast(corner[0], corner[2], corner[3]);
}

} // namespace

namespace GlPipeline {

void Pipeline::findLevelZeroRuns(const Canvas& canvas) {
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    const std::span<const Canvas::Batch> batches = canvas.batches();
    levelRuns_.clear();
    levelFirstRuns_.clear();
    for (size_t i = 0; i < batches.size(); ++i) {
        levelFirstRuns_.push_back(levelRuns_.size());
        for (size_t r = firstRuns_[i]; r < firstRuns_[i + 1]; ++r) {
            const Run& run = runs_[r];
            // Only the shared pages have smaller levels, and a fill reads none. Text that reads
            // every page at once reads the largest level alone wherever it is (see
            // `bindLevelZeroForPages`), but its runs count for the areas worth cutting by levels
            // as they would read.
            if (batches[i].texture != AtlasPlace::SHARED || run.isFill) {
                levelRuns_.push_back(run);
                continue;
            }
            const uint32_t end = run.firstQuad + run.quadCount;
            for (uint32_t quad = run.firstQuad; quad < end;) {
                bool isLevelZero = readsLevelZeroOnly(&vertices[4 * quad]);
                uint32_t stretchEnd = quad + 1;
                while (stretchEnd < end &&
                       readsLevelZeroOnly(&vertices[4 * stretchEnd]) == isLevelZero) {
                    ++stretchEnd;
                }
                const bool isWholeRun = quad == run.firstQuad && stretchEnd == end;
                isLevelZero =
                    isLevelZero && (isWholeRun || stretchEnd - quad >= FEWEST_LEVEL_ZERO_QUADS ||
                                    pixelsOf(vertices, quad, stretchEnd, canvas.area()) >=
                                        PIXELS_A_SAMPLER_CHANGE);
                if (levelRuns_.size() > levelFirstRuns_.back() && !levelRuns_.back().isFill &&
                    levelRuns_.back().isPlain == run.isPlain &&
                    levelRuns_.back().isField == run.isField &&
                    levelRuns_.back().page == run.page &&
                    levelRuns_.back().readsLevelZeroOnly == isLevelZero) {
                    levelRuns_.back().quadCount += stretchEnd - quad;
                } else {
                    levelRuns_.push_back({quad, stretchEnd - quad, run.isPlain, isLevelZero, false,
                                          run.isField, run.page, run.readsEveryPage});
                }
                quad = stretchEnd;
            }
        }
    }
    levelFirstRuns_.push_back(levelRuns_.size());
}

bool Pipeline::splitsByLevel(const Canvas& canvas, const Rect& area, uint32_t fromQuad) const {
    if (area.width() * area.height() >= LEAST_LEVEL_ZERO_AREA) {
        return true;
    }
    // A smaller area, as a box of an animation, only where the pixels that read the cheaper
    // sampler there pay for the changes of sampler between its runs: a breathing hero or a pulsing
    // glow is a few large pictures that read the largest level alone, where a pop-up's card coming
    // in over the map takes turns between small pictures of either kind.
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    float cheaperPixels = 0;
    int changes = 0;
    bool isLevelZero = false;
    for (size_t run = 0; run < levelRuns_.size(); ++run) {
        const Run& each = levelRuns_[run];
        const uint32_t end = each.firstQuad + each.quadCount;
        if (end <= fromQuad || !levelRunBounds_[run].overlaps(area)) {
            continue;
        }
        if (each.readsLevelZeroOnly != isLevelZero) {
            isLevelZero = each.readsLevelZeroOnly;
            ++changes;
        }
        for (uint32_t quad = std::max(each.firstQuad, fromQuad); isLevelZero && quad < end;
             ++quad) {
            const Rect shown = quadBounds(&vertices[4 * quad]).intersected(area);
            cheaperPixels += shown.isEmpty() ? 0 : shown.width() * shown.height();
        }
    }
    changes += isLevelZero ? 1 : 0;
    return changes > 0 && cheaperPixels >= PIXELS_A_SAMPLER_CHANGE * float(changes);
}

void Pipeline::makeLevelZeroSampler() {
    if (levelZeroSampler_ == 0) {
        glGenSamplers(1, &levelZeroSampler_);
        glSamplerParameteri(levelZeroSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(levelZeroSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(levelZeroSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(levelZeroSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void Pipeline::bindLevelZeroForPages() {
    // Text is read at the full size of its fields, which its program asks of the largest level
    // alone by a bias that no shrinking reaches. Read through a sampler that has no smaller
    // levels, each pixel comes out the same, and a software renderer neither works out a level
    // for it nor makes code for levels that it never reads, in each of the program's reads of a
    // page: so the program costs little more to make, and to run, than one that reads one page.
    makeLevelZeroSampler();
    for (int page = 0; page < Atlas::MOST_PAGES; ++page) {
        glBindSampler(GLuint(CanvasProgram::PAGE_UNIT + page), levelZeroSampler_);
    }
}

void Pipeline::readLevelZeroOnly(bool isLevelZeroOnly) {
    if (isLevelZeroOnly == isLevelZeroBound_) {
        return;
    }
    makeLevelZeroSampler();
    glBindSampler(0, isLevelZeroOnly ? levelZeroSampler_ : 0);
    isLevelZeroBound_ = isLevelZeroOnly;
}

} // namespace GlPipeline

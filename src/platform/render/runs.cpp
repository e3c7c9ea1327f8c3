// How each batch's quads are cut into runs, each drawn by the program that suits it, and the
// pixels that each run touches, so that a draw call whose quads miss the scissor's box is not sent
// at all.

#include "platform/render/canvas.h"
#include "platform/render/pipeline.h"
#include "platform/render/whole_fill.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace GlPipeline {

void Pipeline::findRuns(const Canvas& canvas) {
    // A run of a few plain quads among others would cost a draw call more than it saves.
    constexpr uint32_t FEWEST_PLAIN_QUADS = 8;
    // Unless they cover many pixels, as a large picture does: a software renderer
    // shades a pixel of a plain picture in about two thirds of the time that the other takes.
    constexpr float LEAST_PLAIN_RUN_PIXELS = 16'000;
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    const Rect area = canvas.area();
    const auto pixelsOf = [&](uint32_t first, uint32_t end) {
        return GlPipeline::pixelsOf(vertices, first, end, area);
    };
    const std::span<const Canvas::Batch> batches = canvas.batches();
    // Whether the batch's pictures meet text of their page in their clip, which would otherwise
    // share their draw call: they are drawn by the program that they would be drawn by then, so
    // that each shows as it did.
    const auto meetsText = [&](size_t i) {
        const auto isTextOfPage = [&](size_t other, bool atEnd) {
            const Canvas::Batch& text = batches[other];
            return text.page == Canvas::EVERY_PAGE && text.texture == batches[i].texture &&
                   text.clip == batches[i].clip &&
                   vertices[4 * (atEnd ? text.firstQuad + text.quadCount - 1 : text.firstQuad)]
                           .page == batches[i].page;
        };
        return (i > 0 && isTextOfPage(i - 1, true)) ||
               (i + 1 < batches.size() && isTextOfPage(i + 1, false));
    };
    runs_.clear();
    firstRuns_.clear();
    for (size_t i = 0; i < batches.size(); ++i) {
        const Canvas::Batch& batch = batches[i];
        firstRuns_.push_back(runs_.size());
        const uint32_t end = batch.firstQuad + batch.quadCount;
        if (batch.page == Canvas::EVERY_PAGE) {
            // Text alone, a run to each page in turn, drawn in one call where the programs read
            // every page.
            for (uint32_t quad = batch.firstQuad; quad < end;) {
                const uint8_t page = vertices[4 * quad].page;
                uint32_t runEnd = quad + 1;
                while (runEnd < end && vertices[4 * runEnd].page == page) {
                    ++runEnd;
                }
                runs_.push_back({.firstQuad = quad,
                                 .quadCount = runEnd - quad,
                                 .isField = true,
                                 .page = page,
                                 .readsEveryPage = readsPagesAtOnce_});
                quad = runEnd;
            }
            continue;
        }
        // Text is drawn by a program of its own.
        const auto isField = [&](uint32_t quad) { return vertices[4 * quad].fieldSpread > 0; };
        // A large quad of the white picture, as a dim, is drawn without reading it.
        const auto isLargeFill = [&](uint32_t quad) {
            return isPlain(&vertices[4 * quad]) && readsWhiteOnly(canvas, batch.texture, quad) &&
                   pixelsOf(quad, quad + 1) >= LEAST_PLAIN_RUN_PIXELS;
        };
        for (uint32_t quad = batch.firstQuad; quad < end;) {
            if (isLargeFill(quad)) {
                uint32_t fillEnd = quad + 1;
                while (fillEnd < end && isLargeFill(fillEnd)) {
                    ++fillEnd;
                }
                runs_.push_back({quad, fillEnd - quad, true, false, true});
                quad = fillEnd;
                continue;
            }
            if (isField(quad)) {
                uint32_t fieldEnd = quad + 1;
                while (fieldEnd < end && isField(fieldEnd)) {
                    ++fieldEnd;
                }
                runs_.push_back({quad, fieldEnd - quad, false, false, false, true});
                quad = fieldEnd;
                continue;
            }
            uint32_t plainEnd = quad;
            while (plainEnd < end && isPlain(&vertices[4 * plainEnd]) && !isLargeFill(plainEnd)) {
                ++plainEnd;
            }
            const bool isWholeBatch = quad == batch.firstQuad && plainEnd == end && !meetsText(i);
            const bool isPlainRun =
                plainEnd - quad >= FEWEST_PLAIN_QUADS || isWholeBatch ||
                (plainEnd > quad && pixelsOf(quad, plainEnd) >= LEAST_PLAIN_RUN_PIXELS);
            uint32_t runEnd = plainEnd;
            if (!isPlainRun) {
                runEnd = std::max(plainEnd, quad + 1);
                while (runEnd < end && !isPlain(&vertices[4 * runEnd]) && !isField(runEnd)) {
                    ++runEnd;
                }
            }
            if (!isPlainRun && runs_.size() > firstRuns_.back() && !runs_.back().isPlain &&
                !runs_.back().isField) {
                runs_.back().quadCount += runEnd - quad;
            } else {
                runs_.push_back({quad, runEnd - quad, isPlainRun});
            }
            quad = runEnd;
        }
        for (size_t run = firstRuns_.back(); run < runs_.size(); ++run) {
            runs_[run].page = batch.page;
        }
    }
    firstRuns_.push_back(runs_.size());
}

void Pipeline::measureRuns(const Canvas& canvas) {
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    const auto measure = [&](const std::vector<Run>& runs, std::vector<Rect>& bounds) {
        bounds.clear();
        for (const Run& run : runs) {
            Rect box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
            for (size_t i = 4 * run.firstQuad; i < 4 * (run.firstQuad + run.quadCount); ++i) {
                box = box.united({{vertices[i].x, vertices[i].y}, {vertices[i].x, vertices[i].y}});
            }
            // A pixel beyond, for the edges that the renderer rounds outward.
            bounds.push_back(box.grown({1, 1}));
        }
    };
    measure(runs_, runBounds_);
    measure(levelRuns_, levelRunBounds_);
}

} // namespace GlPipeline

// What one frame changed against the last, so that a present need draw only that.

#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace {

/// How far ahead in either frame a change may end and the two agree again: a countdown's text that
/// gains or loses a few glyphs, an icon that comes or goes. A change that runs further is drawn to
/// its end in the frame.
constexpr uint32_t LOOKAHEAD_QUADS = 48;
/// More changes than this, or a share of the screen above this, are drawn as the whole screen: a
/// scroll or a scene's fade changes everything, and a box-by-box draw would only add to it.
constexpr size_t MOST_CHANGES = 24;
constexpr size_t MOST_AREAS = 6;
constexpr float MOST_SHARE_OF_SCREEN = 0.5f;
/// Areas nearer each other than this are drawn as one, unless joining them would draw more than
/// this many pixels that neither holds: a glow that pulses beside a hero who breathes are two boxes
/// that overlap a little, each redrawn whole, where one around both would redraw the corners
/// between them too. Each box begins as what lies under it, so boxes that overlap draw what one
/// would.
constexpr float JOINING_GAP = 24;
constexpr float MOST_PIXELS_ADDED_BY_JOINING = 64 * 64;

float areaOf(const Rect& box) {
    return box.isEmpty() ? 0 : box.width() * box.height();
}

/// The pixels that one box around both would hold and neither does.
float addedByJoining(const Rect& one, const Rect& other) {
    return areaOf(one.united(other)) - areaOf(one) - areaOf(other) + areaOf(one.intersected(other));
}

bool isWorthJoining(const Rect& one, const Rect& other) {
    return one.grown({JOINING_GAP, JOINING_GAP}).overlaps(other) &&
           addedByJoining(one, other) <= MOST_PIXELS_ADDED_BY_JOINING;
}

bool isNear(float a, float b, float apart) {
    return std::abs(a - b) <= apart;
}

bool isNear(const Rect& a, const Rect& b, float apart) {
    return isNear(a.min.x, b.min.x, apart) && isNear(a.min.y, b.min.y, apart) &&
           isNear(a.max.x, b.max.x, apart) && isNear(a.max.y, b.max.y, apart);
}

/// Whether two corners are one, but for how far apart they may lie.
bool isNear(const Canvas::Vertex& a, const Canvas::Vertex& b, float apart) {
    return isNear(a.x, b.x, apart) && isNear(a.y, b.y, apart) && a.u == b.u && a.v == b.v &&
           std::memcmp(a.color, b.color, sizeof a.color) == 0 && a.page == b.page &&
           a.saturation == b.saturation && a.fieldSpread == b.fieldSpread &&
           a.fieldEdge == b.fieldEdge;
}

/// The quads of a frame, each with the draw call that it belongs to.
class Quads {
public:
    /// Corners less than `nearestApart` pixels apart count as one.
    explicit Quads(const Canvas& canvas, float nearestApart = 0)
        : vertices_(canvas.vertices()), batches_(canvas.batches()), nearestApart_(nearestApart) {
        batchOf_.resize(vertices_.size() / 4);
        for (uint32_t batch = 0; batch < batches_.size(); ++batch) {
            const Canvas::Batch& run = batches_[batch];
            std::fill_n(batchOf_.begin() + run.firstQuad, run.quadCount, batch);
        }
    }

    uint32_t count() const { return uint32_t(batchOf_.size()); }

    /// Whether both quads draw the same pixels in the same place.
    bool isSame(uint32_t quad, const Quads& other, uint32_t otherQuad) const {
        const Canvas::Batch& mine = batches_[batchOf_[quad]];
        const Canvas::Batch& theirs = other.batches_[other.batchOf_[otherQuad]];
        if (nearestApart_ == 0) {
            return mine.texture == theirs.texture && mine.clip == theirs.clip &&
                   std::memcmp(&vertices_[4 * quad], &other.vertices_[4 * otherQuad],
                               4 * sizeof(Canvas::Vertex)) == 0;
        }
        const Canvas::Clip& clip = mine.clip;
        const Canvas::Clip& otherClip = theirs.clip;
        if (mine.texture != theirs.texture || mine.blurRadius != theirs.blurRadius ||
            !isNear(clip.box, otherClip.box, nearestApart_) ||
            clip.softness != otherClip.softness ||
            !isNear(clip.hole, otherClip.hole, nearestApart_) ||
            clip.holeSoftness != otherClip.holeSoftness) {
            return false;
        }
        for (uint32_t corner = 0; corner < 4; ++corner) {
            if (!isNear(vertices_[4 * quad + corner], other.vertices_[4 * otherQuad + corner],
                        nearestApart_)) {
                return false;
            }
        }
        return true;
    }

    /// The pixels that the quad touches, edges included.
    Rect bounds(uint32_t quad) const {
        const Canvas::Vertex* corner = &vertices_[4 * quad];
        Rect box{{corner->x, corner->y}, {corner->x, corner->y}};
        for (int i = 1; i < 4; ++i) {
            box = box.united({{corner[i].x, corner[i].y}, {corner[i].x, corner[i].y}});
        }
        return {{std::floor(box.min.x) - 1, std::floor(box.min.y) - 1},
                {std::ceil(box.max.x) + 1, std::ceil(box.max.y) + 1}};
    }

private:
    std::span<const Canvas::Vertex> vertices_;
    std::span<const Canvas::Batch> batches_;
    std::vector<uint32_t> batchOf_;
    float nearestApart_;
};

/// Walks both frames' quads in their order, pairing those that are the same. A pixel that only
/// paired quads cover shows what it showed, as they come in the same order; so what differs is
/// where the unpaired quads of either frame lie.
class Comparison {
public:
    Comparison(const Canvas& now, const Canvas& before, float nearestApart = 0)
        : now_(now, nearestApart), before_(before, nearestApart) {}

    /// None when the changes are too many to be worth listing.
    std::optional<std::vector<Rect>> changedBoxes() {
        std::vector<Rect> boxes;
        size_t changes = 0;
        uint32_t mine = 0;
        uint32_t theirs = 0;
        while (mine < now_.count() || theirs < before_.count()) {
            if (isPairAt(mine, theirs)) {
                ++mine;
                ++theirs;
                continue;
            }
            if (changes == MOST_CHANGES) {
                return std::nullopt;
            }
            ++changes;
            const auto [added, removed] = stepsToAgreement(mine, theirs);
            // The quads of one change may lie far apart, as two sparkles at either end of a row
            // that are drawn one after the other: each keeps a box of its own, unless it lies
            // near another. One that stands as it was, in the same order among the others, as a
            // webbed item drawn between sparkles that move or come and go, still pairs; a change
            // that runs to the end of the frames, as a scroll's, is not searched for such.
            const size_t first = boxes.size();
            const bool isSearched = added + removed <= 2 * LOOKAHEAD_QUADS;
            uint32_t unpassed = theirs;
            for (uint32_t quad = mine; quad < mine + added; ++quad) {
                const std::optional<uint32_t> same =
                    isSearched ? sameAmong(quad, unpassed, theirs + removed) : std::nullopt;
                if (!same) {
                    cover(boxes, first, now_.bounds(quad));
                    continue;
                }
                for (; unpassed < *same; ++unpassed) {
                    cover(boxes, first, before_.bounds(unpassed));
                }
                unpassed = *same + 1;
            }
            for (; unpassed < theirs + removed; ++unpassed) {
                cover(boxes, first, before_.bounds(unpassed));
            }
            mine += added;
            theirs += removed;
        }
        return boxes;
    }

private:
    /// Adds a quad's pixels to the boxes of a change, from `first` on: to one that lies near it,
    /// or as a box of its own.
    static void cover(std::vector<Rect>& boxes, size_t first, const Rect& quad) {
        for (size_t i = first; i < boxes.size(); ++i) {
            if (isWorthJoining(boxes[i], quad)) {
                boxes[i] = boxes[i].united(quad);
                return;
            }
        }
        boxes.push_back(quad);
    }

    /// The first of the earlier frame's quads from `from` up to `end` that is the same as this
    /// frame's `quad`.
    std::optional<uint32_t> sameAmong(uint32_t quad, uint32_t from, uint32_t end) const {
        for (uint32_t theirs = from; theirs < end; ++theirs) {
            if (now_.isSame(quad, before_, theirs)) {
                return theirs;
            }
        }
        return std::nullopt;
    }

    bool isPairAt(uint32_t mine, uint32_t theirs) const {
        return mine < now_.count() && theirs < before_.count() &&
               now_.isSame(mine, before_, theirs);
    }

    /// Whether the frames agree from there on: both end, or two quads in a row pair.
    bool agreeFrom(uint32_t mine, uint32_t theirs) const {
        const bool bothEnd = mine == now_.count() && theirs == before_.count();
        const bool bothEndNext = mine + 1 == now_.count() && theirs + 1 == before_.count();
        return bothEnd ||
               (isPairAt(mine, theirs) && (bothEndNext || isPairAt(mine + 1, theirs + 1)));
    }

    /// How many quads of each frame, from there, make up the change: the fewest in all after which
    /// the frames agree again, or all that are left of both.
    std::pair<uint32_t, uint32_t> stepsToAgreement(uint32_t mine, uint32_t theirs) const {
        const uint32_t mineLeft = now_.count() - mine;
        const uint32_t theirsLeft = before_.count() - theirs;
        for (uint32_t steps = 1; steps <= 2 * LOOKAHEAD_QUADS; ++steps) {
            for (uint32_t added = steps > LOOKAHEAD_QUADS ? steps - LOOKAHEAD_QUADS : 0;
                 added <= std::min(steps, LOOKAHEAD_QUADS); ++added) {
                const uint32_t removed = steps - added;
                if (added <= mineLeft && removed <= theirsLeft &&
                    agreeFrom(mine + added, theirs + removed)) {
                    return {added, removed};
                }
            }
        }
        return {mineLeft, theirsLeft};
    }

    Quads now_;
    Quads before_;
};

/// Joins boxes that nearly touch, where that adds few pixels, until none are left to join.
void joinNeighbours(std::vector<Rect>& boxes) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                if (isWorthJoining(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].united(boxes[j]);
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
            }
        }
    }
}

/// Joins, of more boxes than are worth drawing one by one, the two whose join adds the fewest
/// pixels, until few enough are left.
void joinCheapest(std::vector<Rect>& boxes) {
    while (boxes.size() > MOST_AREAS) {
        size_t one = 0;
        size_t other = 1;
        float leastAdded = INFINITY;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const float added = addedByJoining(boxes[i], boxes[j]);
                if (added < leastAdded) {
                    leastAdded = added;
                    one = i;
                    other = j;
                }
            }
        }
        boxes[one] = boxes[one].united(boxes[other]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(other));
        joinNeighbours(boxes);
    }
}

bool blurs(std::span<const Canvas::Batch> batches) {
    return std::ranges::any_of(batches,
                               [](const Canvas::Batch& batch) { return batch.blurRadius > 0; });
}

} // namespace

std::vector<Rect> Canvas::changesFrom(const Canvas& before) const {
    if (showsSameAs(before)) {
        return {};
    }
    // A blur spreads what lies behind it over its neighbours, so a change under it reaches further
    // than its own quads. An atlas that started over writes new pixels where the old ones lay.
    const std::vector<Rect> whole{area()};
    if (pixelSize_ != before.pixelSize_ || atlasGeneration_ != before.atlasGeneration_ ||
        blurs(batches_) || blurs(before.batches_)) {
        return whole;
    }
    std::optional<std::vector<Rect>> changed = Comparison(*this, before).changedBoxes();
    if (!changed) {
        return whole;
    }
    std::vector<Rect>& boxes = *changed;
    for (Rect& box : boxes) {
        box = box.intersected(area());
    }
    std::erase_if(boxes, [](const Rect& box) { return box.isEmpty(); });
    joinNeighbours(boxes);
    joinCheapest(boxes);
    float changedArea = 0;
    for (const Rect& box : boxes) {
        changedArea += areaOf(box);
    }
    // Draw calls split otherwise around the same quads, or changes off the canvas, leave none.
    return changedArea > MOST_SHARE_OF_SCREEN * pixelSize_.x * pixelSize_.y ? whole : boxes;
}

std::vector<Rect> Canvas::changesFrom(const Canvas& before, float nearestApart) const {
    std::optional<std::vector<Rect>> changed =
        Comparison(*this, before, nearestApart).changedBoxes();
    if (!changed) {
        return {area()};
    }
    std::vector<Rect>& boxes = *changed;
    joinNeighbours(boxes);
    joinCheapest(boxes);
    return boxes;
}

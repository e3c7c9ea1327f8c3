/*
 * Turns drawing requests into one array of four-vertex quads and a list of batches that each cover
 * a run of it. After `begin` has reset the frame, a shape passes through its transform and the
 * view into pixels, takes its packed colour from `lookOf`, and is written where `addQuad` points.
 * That call extends the last batch or opens another when texture, page or clip differ;
 * `joinEarlierBatch` may then move the finished quad forward in the array. The clip stack, the
 * hidden flag and the late-picture mode decide which shapes get that far.
 */
#include "platform/render/canvas.h"

#include "platform/render/atlas.h"
#include "platform/render/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr Rect WHOLE{{0, 0}, {1, 1}};
// At full alpha a channel reaches 4 * 8192 = 32768, which fits the 16 bits of a vertex colour; a
// limit of 8 would give 65536 and overflow.
constexpr float MAX_BRIGHTNESS = 4;
/// What a squeezed nine-slice keeps of its middle, so that a gradient through it shows no step.
constexpr float LEAST_MIDDLE = 10;
constexpr size_t INITIAL_VERTICES = 4096;

uint8_t toByte(float fraction) {
    return uint8_t(std::clamp(fraction, 0.0f, 1.0f) * 255 + 0.5f);
}

/// A vertex with all but its position and texture coordinates.
Canvas::Vertex lookOf(const Paint& paint) {
    // Alpha is clamped and scaled once, then multiplied into each channel: a red of 2 at alpha 0.5
    // becomes 2 * 4096 = 8192.
    const float alpha = std::clamp(paint.tint.a, 0.0f, 1.0f) * Canvas::COLOR_ONE;
    const auto channel = [alpha](float value) {
        return uint16_t(std::clamp(value, 0.0f, MAX_BRIGHTNESS) * alpha);
    };
    Canvas::Vertex look{};
    look.color[0] = channel(paint.tint.r);
    look.color[1] = channel(paint.tint.g);
    look.color[2] = channel(paint.tint.b);
    // Premultiplied light that covers nothing is added, so it needs no blend mode of its own.
    look.color[3] = paint.additive ? 0 : uint16_t(alpha);
    look.saturation = toByte(paint.saturation);
    return look;
}

/// Anticlockwise from the bottom left.
std::array<Vec2, 4> cornersOf(const Affine& transform, const Rect& box) {
    return {transform.apply(box.min), transform.apply(Vec2{box.max.x, box.min.y}),
            transform.apply(box.max), transform.apply(Vec2{box.min.x, box.max.y})};
}

// A transform may turn or mirror the box, so any of the four corners can be the lowest or the
// furthest right.
Rect boundsOf(const std::array<Vec2, 4>& c) {
    return {{std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x)),
             std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y))},
            {std::max(std::max(c[0].x, c[1].x), std::max(c[2].x, c[3].x)),
             std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y))}};
}

/// Where a point of a picture, in fractions from its bottom left, lies in its texture.
Vec2 textureCoordinates(const AtlasPlace& place, Vec2 point) {
    return {place.left + (place.right - place.left) * point.x,
            place.bottom + (place.top - place.bottom) * point.y};
}

/// How many pixels a unit along each axis is long.
Vec2 pixelsPerUnit(const Affine& toPixels) {
    return {toPixels.xAxis.length(), toPixels.yAxis.length()};
}

/// The four cuts of a nine-slice along one axis, in the box and in the picture.
struct SliceCuts {
    // Shrinks the borders when the box is too short for them and a little middle. With borders of
    // 20 and 20, a natural length of 100 and a box of 25, the middle kept is 10, so the scale
    // drops to 25 / 50 = 0.5 and the cuts fall at 0, 10, 15 and 25. Without borders the division
    // is skipped and both outer slices are empty.
    SliceCuts(float start, float length, float naturalLength, float near, float far, float scale) {
        if (near + far > 0) {
            const float middle = std::clamp((naturalLength - near - far) / 2, 0.0f, LEAST_MIDDLE);
            scale = std::min(scale, length / (near + far + middle));
        }
        box = {start, start + near * scale, start + length - far * scale, start + length};
        // The picture's cuts ignore the scale, so a shrunken border still shows its whole part of
        // the picture: 0, 0.2, 0.8 and 1 for the same numbers.
        picture = {0, near / naturalLength, 1 - far / naturalLength, 1};
    }

    std::array<float, 4> box;
    std::array<float, 4> picture;
};

/// Where a hand from the centre of the unit square meets its edge, `turns` after twelve o'clock.
Vec2 pointOnSquare(float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    const float x = std::sin(angle);
    const float y = std::cos(angle);
    // Scales the direction until its longer component is 0.5. An eighth of a turn gives x and y of
    // about 0.707, so the point is the corner (1, 1). Sine and cosine are not zero together, so
    // the divisor stays above zero.
    const float reach = 0.5f / std::max(std::abs(x), std::abs(y));
    return {0.5f + x * reach, 0.5f + y * reach};
}

} // namespace

void Canvas::begin(Vec2 pixelSize) {
    Atlas::instance().beginFrame(pixelSize);
    atlasGeneration_ = Atlas::instance().generation();
    pixelSize_ = pixelSize;
    view_ = {};
    // Only the count goes back to zero. The array keeps its size for reuse, and what lies past the
    // count is stale.
    vertexCount_ = 0;
    batches_.clear();
    // The bottom clip is the whole canvas and `popClip` keeps it, so `clips_.back()` is valid from
    // here on. Drawing therefore needs a `begin` first.
    clips_.assign(1, Clip{.box = {{}, pixelSize}});
    clipChanged_ = true;
    awaitedLateNumber_ = 0;
    leftOut_ = 0;
    stillQuads_ = 0;
    isHidden_ = false;
}

bool Canvas::showsSameAs(const Canvas& other) const {
    const std::span<const Vertex> mine = vertices();
    const std::span<const Vertex> theirs = other.vertices();
    // A vertex has no padding, so equal bytes are equal vertices.
    static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4 * sizeof(uint16_t) + 4);
    // The sizes must be compared before the bytes, as `memcmp` reads the length of this canvas's
    // vertices from both.
    return pixelSize_ == other.pixelSize_ && atlasGeneration_ == other.atlasGeneration_ &&
           std::ranges::equal(batches_, other.batches_) && mine.size() == theirs.size() &&
           std::memcmp(mine.data(), theirs.data(), mine.size_bytes()) == 0;
}

// The pointer returned is good only until the array next grows, and the four vertices may hold an
// earlier frame's values, so the caller fills them all before adding another quad.
Canvas::Vertex* Canvas::addQuad(const AtlasPlace& place, bool isField) {
    const int page = isField && place.texture == AtlasPlace::SHARED ? EVERY_PAGE : place.page;
    // While `clipChanged_` is false, the last batch already has the clip in force, which saves
    // comparing them. After a push and a pop that restore the same clip, the comparison lets the
    // batch go on.
    const bool continues = !batches_.empty() && batches_.back().texture == place.texture &&
                           batches_.back().page == page &&
                           (!clipChanged_ || batches_.back().clip == clips_.back());
    if (!continues) {
        batches_.push_back({.texture = place.texture,
                            .page = page,
                            .clip = clips_.back(),
                            .firstQuad = uint32_t(vertexCount_ / 4)});
    }
    clipChanged_ = false;
    ++batches_.back().quadCount;
    // The count moves in fours and the sizes set here are multiples of four, so testing for
    // equality is enough to make room for a whole quad.
    if (vertexCount_ == vertices_.size()) {
        vertices_.resize(std::max(INITIAL_VERTICES, 2 * vertexCount_));
    }
    vertexCount_ += 4;
    return &vertices_[vertexCount_ - 4];
}

uint32_t Canvas::awaitedLateNumber() const {
    // Late pictures arrive in the order of their numbers, so the largest possible number waits for
    // all of them and 0 for none.
    switch (latePictures_) {
    case LatePictures::Awaited:
    case LatePictures::Settled:
        return UINT32_MAX;
    case LatePictures::ShownAwaited:
        return awaitedLateNumber_;
    case LatePictures::LeftOut:
        break;
    }
    return 0;
}

// Asking has an effect: a late picture either adds to the count that `leftOutSince` reads, or
// raises the number to wait for. In the second case the answer is false and the quad is added
// ahead of its pixels.
bool Canvas::isLeftOut(const AtlasPlace& place) {
    if (Atlas::instance().hasArrived(place)) {
        return false;
    }
    if (latePictures_ == LatePictures::LeftOut) {
        ++leftOut_;
        return true;
    }
    awaitedLateNumber_ = std::max(awaitedLateNumber_, place.lateNumber);
    return false;
}

bool Canvas::isShown(const Picture& picture) {
    return !isLeftOut(picture.place());
}

void Canvas::addBox(const Picture& picture, const Affine& toPixels, const Rect& box,
                    const Rect& region, Vertex look) {
    // Nothing is added and nothing covered, so the quad can go. An additive colour has zero alpha
    // but passes while a channel is above zero. This test and the clip test come before
    // `isLeftOut`, so a shape they drop is neither counted nor awaited.
    if ((look.color[0] | look.color[1] | look.color[2] | look.color[3]) == 0) {
        return;
    }
    const std::array<Vec2, 4> corners = cornersOf(toPixels, box);
    if (!boundsOf(corners).overlaps(clips_.back().box)) {
        return;
    }
    const AtlasPlace& place = picture.place();
    // `isLeftOut` has to come first: a hidden shape must still note its late picture, which the
    // short circuit would otherwise skip.
    if (isLeftOut(place) || isHidden_) {
        return;
    }
    const Vec2 from = textureCoordinates(place, region.min);
    const Vec2 to = textureCoordinates(place, region.max);
    const float us[] = {from.x, to.x, to.x, from.x};
    const float vs[] = {from.y, from.y, to.y, to.y};
    look.page = place.page;
    Vertex* quad = addQuad(place, look.fieldSpread > 0);
    for (int i = 0; i < 4; ++i) {
        // The copy overwrites the whole vertex, so position and texture coordinates are set after
        // it.
        quad[i] = look;
        quad[i].x = corners[i].x;
        quad[i].y = corners[i].y;
        quad[i].u = us[i];
        quad[i].v = vs[i];
    }
    joinEarlierBatch();
}

void Canvas::drawPicture(const Picture& picture, const Affine& transform, const Rect& box,
                         const Paint& paint) {
    addBox(picture, view_ * transform, box, WHOLE, lookOf(paint));
}

void Canvas::drawSprite(const Sprite& sprite, const Affine& transform, const Rect& box,
                        const Paint& paint) {
    drawRegion(sprite, transform, box, WHOLE, paint);
}

void Canvas::drawRegion(const Sprite& sprite, const Affine& transform, const Rect& box,
                        const Rect& region, const Paint& paint) {
    const Affine toPixels = view_ * transform;
    // Works out how large the whole sprite would be: half of it stretched over 100 pixels asks for
    // a picture 200 pixels wide. The region must have a size above zero on both axes.
    const Vec2 pixels = pixelsPerUnit(toPixels) * box.size() / region.size();
    addBox(sprite.pictureFor(pixels, latePictures_ == LatePictures::Settled), toPixels, box, region,
           lookOf(paint));
}

void Canvas::drawSliced(const Sprite& sprite, const Affine& transform, const Rect& box,
                        const Paint& paint, float borderScale) {
    const SliceBorders& edge = sprite.borders();
    const SliceCuts xs(box.min.x, box.width(), sprite.size().x, edge.left, edge.right, borderScale);
    const SliceCuts ys(box.min.y, box.height(), sprite.size().y, edge.bottom, edge.top,
                       borderScale);
    const Affine toPixels = view_ * transform;
    // The borders set the scale here, not the box, so the picture is chosen for the sprite's own
    // size times `borderScale`, and all nine cells share it.
    const Picture& picture =
        sprite.pictureFor(pixelsPerUnit(toPixels) * sprite.size() * borderScale,
                          latePictures_ == LatePictures::Settled);
    const Vertex look = lookOf(paint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [row, column](const auto& x, const auto& y) {
                return Rect{{x[column], y[row]}, {x[column + 1], y[row + 1]}};
            };
            const Rect part = cell(xs.box, ys.box);
            if (!part.isEmpty()) {
                addBox(picture, toPixels, part, cell(xs.picture, ys.picture), look);
            }
        }
    }
}

void Canvas::drawRadial(const Sprite& sprite, const Affine& transform, const Rect& box,
                        float amount, bool clockwise, const Paint& paint) {
    const auto vertexAt = [&](Vec2 uv) { return MeshVertex{box.min + uv * box.size(), uv}; };
    const float direction = clockwise ? 1 : -1;
    float from = 0;
    // One triangle up to each corner that the hand passes.
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f, 1.0f}) {
        // An amount of 0.3 gives triangles from 0 to 0.125 and from 0.125 to 0.3, then stops as
        // the next would be empty. Zero or less draws nothing, and more than 1 counts as 1.
        const float to = std::min(corner, amount);
        if (!(to > from)) {
            return;
        }
        const MeshVertex triangle[] = {vertexAt({0.5f, 0.5f}),
                                       vertexAt(pointOnSquare(from * direction)),
                                       vertexAt(pointOnSquare(to * direction))};
        drawTriangles(sprite, transform, triangle, paint);
        from = to;
    }
}

void Canvas::drawTriangles(const Sprite& sprite, const Affine& transform,
                           std::span<const MeshVertex> vertices, const Paint& paint) {
    const Affine toPixels = view_ * transform;
    const AtlasPlace& place = sprite.picture().place();
    if (isLeftOut(place) || isHidden_) {
        return;
    }
    // One or two vertices left over at the end are ignored.
    for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
        Vertex* quad = addQuad(place);
        for (int i = 0; i < 3; ++i) {
            Paint corner = paint;
            corner.tint = paint.tint * vertices[i].color;
            const Vec2 position = toPixels.apply(vertices[i].position);
            const Vec2 uv = textureCoordinates(place, vertices[i].uv);
            quad[i] = lookOf(corner);
            quad[i].x = position.x;
            quad[i].y = position.y;
            quad[i].u = uv.x;
            quad[i].v = uv.y;
            quad[i].page = place.page;
        }
        // Repeating the third corner makes the quad's other triangle empty, so triangles share the
        // array and batches with boxes.
        quad[3] = quad[2];
        joinEarlierBatch();
    }
}

void Canvas::fill(const Affine& transform, const Rect& box, Color color) {
    drawSprite(Sprite::white(), transform, box, color);
}

void Canvas::drawDistanceField(const Picture& field, int spread, float dilation,
                               const Affine& transform, const Rect& box, Color color) {
    // The field's outermost values must stay outside the shape, or the whole quad would show.
    constexpr float LOWEST_EDGE = 0.08f;
    Vertex look = lookOf(color);
    // The spread must be from 1 to 255: 0 marks an ordinary picture and would also divide by zero
    // below.
    look.fieldSpread = uint8_t(spread);
    // The shape ends at 0.5 and growing it lowers that: a spread of 4 and a dilation of 1 give 0.5
    // - 1 / 8 = 0.375, stored as 96.
    look.fieldEdge = toByte(std::max(LOWEST_EDGE, 0.5f - dilation / float(2 * spread)));
    addBox(field, view_ * transform, box, WHOLE, look);
}

void Canvas::pushClip(const Affine& transform, const Rect& box, Vec2 softness) {
    const Affine toPixels = view_ * transform;
    const Vec2 scale = pixelsPerUnit(toPixels);
    Clip clip = clips_.back();
    // Intersecting means that an inner clip can only narrow the outer one, and the larger softness
    // of the two holds on each axis. A hole in the outer clip is copied along.
    clip.box = clip.box.intersected(toPixels.apply(box));
    clip.softness = {std::max(clip.softness.x, softness.x * scale.x),
                     std::max(clip.softness.y, softness.y * scale.y)};
    clips_.push_back(clip);
    clipChanged_ = true;
}

void Canvas::pushEllipseHole(const Affine& transform, const Rect& box, float softness) {
    const Affine toPixels = view_ * transform;
    Clip clip = clips_.back();
    // A clip has room for one hole, so an inner hole replaces the outer until it is popped.
    clip.hole = toPixels.apply(box);
    clip.holeSoftness = softness * pixelsPerUnit(toPixels).x;
    clips_.push_back(clip);
    clipChanged_ = true;
}

void Canvas::popClip() {
    // A pop without a push does nothing, which keeps the canvas's own clip in place.
    if (clips_.size() > 1) {
        clips_.pop_back();
        clipChanged_ = true;
    }
}

void Canvas::blurBehind(float radius) {
    if (radius > 0 && !isHidden_) {
        // This batch starts without quads and only carries the blur. The next quad may join it if
        // it is on page 0 of the shared texture under the same clip; the blur still comes before
        // it.
        batches_.push_back({.texture = AtlasPlace::SHARED,
                            .clip = clips_.back(),
                            .firstQuad = uint32_t(vertexCount_ / 4),
                            .blurRadius = radius * pixelsPerUnit(view_).x});
    }
}

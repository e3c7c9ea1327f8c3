#include "platform/ui/sliding_picture.h"

#include "platform/render/renderer.h"
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace {

/// Corners that lie nearer than this, in pixels, are one: a widget that moved and one that stood
/// still round off differently.
constexpr float NEAREST_APART = 1.0f / 64;
/// Larger pictures than this, in pixels to a side, are not made.
constexpr float LARGEST_SIDE = 4096;

bool isNear(float a, float b) {
    return std::abs(a - b) <= NEAREST_APART;
}

/// The parts of `whole` that lie outside `hole`.
void addOutside(const Rect& whole, const Rect& hole, std::vector<Rect>& parts) {
    if (hole.isEmpty() || !hole.overlaps(whole)) {
        parts.push_back(whole);
        return;
    }
    const Rect inside = whole.intersected(hole);
    for (const Rect& part : {Rect{whole.min, {whole.max.x, inside.min.y}},
                             Rect{{whole.min.x, inside.max.y}, whole.max},
                             Rect{{whole.min.x, inside.min.y}, {inside.min.x, inside.max.y}},
                             Rect{{inside.max.x, inside.min.y}, {whole.max.x, inside.max.y}}}) {
        if (!part.isEmpty()) {
            parts.push_back(part);
        }
    }
}

/// The pixels that the canvas's quads touch within their clips.
Rect drawnBounds(const Canvas& canvas) {
    const std::span<const Canvas::Vertex> vertices = canvas.vertices();
    Rect bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Canvas::Batch& batch : canvas.batches()) {
        for (size_t i = 4 * batch.firstQuad; i < 4 * (batch.firstQuad + batch.quadCount); i += 4) {
            Rect quad{{vertices[i].x, vertices[i].y}, {vertices[i].x, vertices[i].y}};
            for (size_t corner = i + 1; corner < i + 4; ++corner) {
                quad = quad.united({{vertices[corner].x, vertices[corner].y},
                                    {vertices[corner].x, vertices[corner].y}});
            }
            bounds = bounds.united(quad.intersected(batch.clip.box));
        }
    }
    return bounds;
}

bool blurs(const Canvas& canvas) {
    return std::ranges::any_of(canvas.batches(),
                               [](const Canvas::Batch& batch) { return batch.blurRadius > 0; });
}

} // namespace

SlidingPicture::SlidingPicture(Widget& widget)
    : widget_(&widget), startedAt_(widget.worldRect().min) {}

bool SlidingPicture::begin(const Canvas& frame, const Rect& screen, const Rect& widgets,
                           DrawPart drawPart) {
    scale_ = frame.pixelSize() / screen.size();
    // What the widgets draw, shadows and glows beyond their rectangles too, on the window's pixels.
    const Vec2 corner = (widgets.min - screen.min) * scale_;
    const Vec2 margin = widgets.size() * scale_ / 4;
    const Vec2 origin = Vec2{std::floor(corner.x), std::floor(corner.y)} - margin;
    const Vec2 size =
        Vec2{std::ceil(widgets.width() * scale_.x), std::ceil(widgets.height() * scale_.y)} +
        margin * 2;
    Canvas whole(Canvas::LatePictures::LeftOut);
    whole.begin(size);
    drawPart(whole, {origin / scale_ + screen.min, (origin + size) / scale_ + screen.min},
             widget_.get());
    if (whole.vertices().empty() || blurs(whole)) {
        return false;
    }
    // Where the widget stood when it was given the picture, as where it comes to rest.
    const Vec2 moved = (widget_->worldRect().min - startedAt_) * scale_;
    Rect pixels = drawnBounds(whole)
                      .moved(origin)
                      .united({corner, corner + widgets.size() * scale_})
                      .moved(-moved);
    pixels = {{std::floor(pixels.min.x) - 1, std::floor(pixels.min.y) - 1},
              {std::ceil(pixels.max.x) + 1, std::ceil(pixels.max.y) + 1}};
    if (pixels.width() > LARGEST_SIDE || pixels.height() > LARGEST_SIDE) {
        return false;
    }
    area_ = {pixels.min / scale_ + screen.min, pixels.max / scale_ + screen.min};
    pixelSize_ = pixels.size();
    return true;
}

/// Whether everything that the canvas shows lies on it.
bool isWithin(const Canvas& canvas) {
    const Rect bounds = drawnBounds(canvas);
    return bounds.isEmpty() ||
           canvas.area().grown({NEAREST_APART, NEAREST_APART}).intersected(bounds) == bounds;
}

bool SlidingPicture::draw(Canvas& frame, const Rect& screen, const Rect& widgets,
                          DrawPart drawPart) {
    // A screenshot or a capture waits for every picture that it shows, and is drawn once.
    if (!widget_ || isRefused_ || frame.latePictures() != Canvas::LatePictures::LeftOut) {
        return false;
    }
    if (pixelSize_ == Vec2() && !begin(frame, screen, widgets, drawPart)) {
        isRefused_ = true;
        return false;
    }
    if (frame.pixelSize() / screen.size() != scale_) {
        // The window changed its size.
        isRefused_ = true;
        return false;
    }
    const Vec2 moved = widget_->worldRect().min - startedAt_;
    const Rect area = area_.moved(moved);
    now_.begin(pixelSize_);
    drawPart(now_, area, widget_.get());
    // What shows beyond the picture, or blurs what lies behind, is drawn in layers from now on.
    const Rect held = area.grown({1 / scale_.x, 1 / scale_.y});
    if (blurs(now_) || !isWithin(now_) ||
        (!widgets.isEmpty() && widgets.intersected(held) != widgets)) {
        isRefused_ = true;
        return false;
    }

    // Where the picture's pixels fall on the window's.
    const Vec2 shift{std::round(moved.x * scale_.x), std::round(moved.y * scale_.y)};
    const Vec2 corner = (area_.min - screen.min) * scale_;
    const Vec2 origin = Vec2{std::round(corner.x), std::round(corner.y)} + shift;
    const Rect inSight =
        Rect{-origin, frame.pixelSize() - origin}.intersected({{0, 0}, pixelSize_});
    const bool isOnPixels =
        isNear(shift.x, moved.x * scale_.x) && isNear(shift.y, moved.y * scale_.y);
    if (!isOnPixels && moved == restsAt_ && !inSight.isEmpty()) {
        // It rests off the window's pixels, where the picture would show it a little aside.
        isRefused_ = true;
        return false;
    }
    restsAt_ = moved;

    redrawn_.clear();
    if (!drawn_.isEmpty()) {
        for (const Rect& box : now_.changesFrom(before_, NEAREST_APART)) {
            const Rect changed = box.intersected(drawn_);
            if (!changed.isEmpty()) {
                redrawn_.push_back(changed);
            }
        }
    }
    if (!inSight.isEmpty()) {
        const Rect drawn = drawn_.isEmpty() ? inSight : drawn_.united(inSight);
        addOutside(drawn, drawn_, redrawn_);
        drawn_ = drawn;
    }
    if (!redrawn_.empty() && picture_.width() == 0) {
        // Made once the first of it comes into sight.
        Canvas empty;
        empty.begin(pixelSize_);
        picture_ = Renderer::drawToPicture(empty);
    }
    Renderer::drawIntoPicture(now_, picture_, redrawn_);
    std::swap(now_, before_);

    if (drawn_.isEmpty()) {
        // None of it has been in sight yet.
        wasShown_ = false;
        return true;
    }
    if (!redrawn_.empty() && wasShown_ && shift == shownShift_) {
        // A picture drawn anew where it stands shows nothing new to a frame that compares quads,
        // nor to one that keeps what lies under its first change: a mark under each part drawn
        // anew, too faint to show, tells them where to draw. Marks of two frames in a row differ.
        marks_ = marks_ % 2 + 1;
        const Color mark{0, 0, 0, float(marks_) / Canvas::COLOR_ONE};
        for (const Rect& box : redrawn_) {
            frame.fill(Affine(),
                       {(box.min + origin) / scale_ + screen.min,
                        (box.max + origin) / scale_ + screen.min},
                       mark);
        }
    }
    frame.drawPicture(picture_, Affine::from(shift / scale_), area_);
    shownShift_ = shift;
    wasShown_ = true;
    return true;
}

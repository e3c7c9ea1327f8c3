/*
 * Draws a sprite into a widget's rectangle, or a plain rectangle where there is none but the
 * widget is solid. Each draw starts from the current fields: `paint` gathers the colours,
 * `drawSprite` settles the box and the mirroring, and `drawFilled` takes over where only a part is
 * to show. The sprite also feeds layout through `naturalSize`, so changing it takes the size
 * again.
 */
#include "platform/ui/sprite_widget.h"

#include "platform/base/arithmetic.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/scene/layouts.h"

#include <algorithm>

REGISTER_ELEMENT(SpriteWidget, "sprite");

namespace {

using FillMode = SpriteWidget::FillMode;

/// The filled part of the unit square.
Rect filledRegion(FillMode mode, float amount) {
    // Y points up, so Up grows from the bottom edge: an amount of 0.25 gives {0, 0} to {1, 0.25},
    // and Left gives {0.75, 0} to {1, 1}. Right shares the default with Radial, which makes no use
    // of the region.
    switch (mode) {
    case FillMode::Left:
        return {{1 - amount, 0}, {1, 1}};
    case FillMode::Up:
        return {{0, 0}, {1, amount}};
    case FillMode::Down:
        return {{0, 1 - amount}, {1, 1}};
    default:
        return {{0, 0}, {amount, 1}};
    }
}

Rect partOf(const Rect& box, const Rect& region) {
    return {box.min + box.size() * region.min, box.min + box.size() * region.max};
}

} // namespace

void parseAttribute(const Attribute& attribute, Ref<Sprite>& sprite) {
    sprite = attribute.value.empty() ? nullptr : Sprite::find(attribute.value);
    // A name that is not found has already left `sprite` null when the failure is reported.
    if (!sprite && !attribute.value.empty()) {
        attribute.fail("is not a sprite");
    }
}

SpriteWidget::SpriteWidget() = default;
SpriteWidget::~SpriteWidget() = default;

void SpriteWidget::setSprite(Ref<Sprite> sprite) {
    sprite_ = std::move(sprite);
    takeSize();
}

void SpriteWidget::setImage(std::string_view name) {
    setSprite(name.empty() ? nullptr : Sprite::get(name));
}

// A zero side of `fixed` is one that is free. A 200 by 100 sprite with `fixed` {50, 0} gives 50 by
// 25. A sliced sprite keeps its own size, as its proportions need not hold.
Vec2 SpriteWidget::naturalSize(Vec2 fixed) {
    if (!sprite_) {
        return {};
    }
    const Vec2 natural = sprite_->size();
    if (sprite_->isSliced() || fixed == Vec2{}) {
        return natural;
    }
    return natural * (fixed.x > 0 ? fixed.x / natural.x : fixed.y / natural.y);
}

void SpriteWidget::configure(const Attributes& attributes) {
    attributes.read("image", sprite_);
    attributes.read("fit", fit_,
                    {{"stretch", Fit::Stretch}, {"contain", Fit::Contain}, {"cover", Fit::Cover}});
    attributes.read("fillMode", fillMode_,
                    {{"none", FillMode::None},
                     {"right", FillMode::Right},
                     {"left", FillMode::Left},
                     {"up", FillMode::Up},
                     {"down", FillMode::Down},
                     {"radial", FillMode::Radial}});
    attributes.read("fillAmount", fillAmount_);
    attributes.read("borderScale", borderScale_);
    attributes.read("grey", grey_);
    attributes.read("solid", solid_);
    attributes.read("additive", additive_);
    // Both flags are read as one value, which starts from what they are now, so that writing the
    // pair back changes nothing unless the read did.
    std::pair<bool, bool> flip{flipX_, flipY_};
    attributes.read("flip", flip,
                    {{"none", {false, false}},
                     {"x", {true, false}},
                     {"y", {false, true}},
                     {"xy", {true, true}}});
    flipX_ = flip.first;
    flipY_ = flip.second;
    Widget::configure(attributes);
}

void SpriteWidget::draw(Canvas& canvas) {
    if (sprite_ || solid_) {
        drawSprite(canvas, sprite_ ? *sprite_ : Sprite::white(), paint());
    }
}

Paint SpriteWidget::paint() const {
    Paint paint(drawColor() * colorEffect_);
    // Grey only overrides the saturation and does not overwrite it, so ending grey brings the
    // earlier value back.
    paint.saturation = grey_ ? 0 : saturation_;
    paint.additive = additive_;
    return paint;
}

void SpriteWidget::drawSprite(Canvas& canvas, const Sprite& sprite, const Paint& paint) const {
    Rect box = rect();
    if (fit_ != Fit::Stretch) {
        // For a 200 by 100 widget and a square sprite of 100, the ratios are 2 and 1: Contain
        // draws it 100 by 100, and Cover 200 by 200, past the widget's rectangle.
        const Vec2 ratio = size() / sprite.size();
        const float factor =
            fit_ == Fit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
        const Vec2 fitted = sprite.size() * factor;
        // Keeps the pivot at the local origin, whatever size the picture was fitted to.
        box.min = -(fitted * pivotFraction(pivot()));
        box.max = box.min + fitted;
    }
    Affine transform = worldTransform();
    if (flipX_ || flipY_) {
        const Vec2 mirror{flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f};
        // Mirrors about the middle of the box, not the origin: with the centre at x = 30 the shift
        // is 60, so x = 10 lands on 50 and the box covers the same place. The fill is drawn
        // through this too, so a mirrored Right fills from the other side.
        transform = transform * Affine::from(box.center() - box.center() * mirror, 0, mirror);
    }
    if (fillMode_ != FillMode::None) {
        drawFilled(canvas, sprite, transform, box, paint);
    } else if (sprite.isSliced()) {
        canvas.drawSliced(sprite, transform, box, paint, borderScale_);
    } else {
        canvas.drawSprite(sprite, transform, box, paint);
    }
}

void SpriteWidget::drawFilled(Canvas& canvas, const Sprite& sprite, const Affine& transform,
                              const Rect& box, const Paint& paint) const {
    const float amount = Math::clamp01(fillAmount_);
    if (amount <= 0) {
        return;
    }
    const Rect region = filledRegion(fillMode_, amount);
    if (fillMode_ == FillMode::Radial) {
        canvas.drawRadial(sprite, transform, box, amount, true, paint);
    } else if (sprite.isSliced()) {
        // A nine-slice shrinks and is not cut, so that a bar keeps its round end.
        canvas.drawSliced(sprite, transform, partOf(box, region), paint, borderScale_);
    } else {
        // The same region cuts the box and the picture, so that a quarter of the box shows a
        // quarter of the picture, unsqueezed.
        canvas.drawRegion(sprite, transform, partOf(box, region), region, paint);
    }
}

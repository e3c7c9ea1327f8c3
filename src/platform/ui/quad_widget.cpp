/*
 * Draws each stored quad from one sprite, all with the widget's transform and the paint made from
 * its draw color; without a sprite it draws nothing.
 */
#include "platform/ui/quad_widget.h"

#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/scene/layouts.h"
#include "platform/ui/sprite_widget.h"

REGISTER_ELEMENT(QuadWidget, "quads");

// Defined here, where Sprite is included; the header only declares it.
QuadWidget::QuadWidget() = default;
QuadWidget::~QuadWidget() = default;

void QuadWidget::setSprite(Ref<Sprite> sprite) {
    sprite_ = std::move(sprite);
}

void QuadWidget::configure(const Attributes& attributes) {
    Widget::configure(attributes);
    attributes.read("image", sprite_);
}

void QuadWidget::draw(Canvas& canvas) {
    if (!sprite_) {
        return;
    }
    const Paint paint(drawColor());
    for (const Quad& quad : quads_) {
        canvas.drawRegion(*sprite_, worldTransform(), quad.box, quad.region, paint);
    }
}

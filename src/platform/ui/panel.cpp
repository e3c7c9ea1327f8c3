/*
 * Resolves a panel's depth through the panels around it, and decides which world points its
 * clipping leaves visible.
 */
#include "platform/ui/panel.h"

#include "platform/render/canvas.h"
#include "platform/scene/layouts.h"
#include "platform/scene/stage.h"

REGISTER_ELEMENT(Panel, "panel");

int Panel::depth() const {
    if (layerDepth_ && !layerIsRelative_) {
        return *layerDepth_;
    }
    // Offsets add up outwards: 3 inside a panel of depth 10 gives 13, and no depth counts as 0.
    const Panel* around = panel();
    return (around ? around->depth() : 0) + layerDepth_.value_or(0);
}

void Panel::setDepth(int depth) {
    if (layerDepth_ != depth || layerIsRelative_) {
        layerDepth_ = depth;
        layerIsRelative_ = false;
        Stage::invalidateOrder();
    }
}

void Panel::setRelativeDepth(int offset) {
    layerDepth_ = offset;
    layerIsRelative_ = true;
    Stage::invalidateOrder();
}

bool Panel::isInClipRegion(Vec2 point) const {
    return clipRegion().contains(toLocal(point));
}

bool Panel::shows(Vec2 point) const {
    if (clipping_ != Clipping::Hole) {
        return clipping_ == Clipping::None || isInClipRegion(point);
    }
    const Rect hole = clipRegion();
    // Half the size as divisor turns the ellipse into a unit circle: 50 right and 50 up in a 200
    // by 100 hole is (0.5, 1), length 1.12, so it shows. An empty hole hides nothing and skips the
    // division.
    return hole.isEmpty() || ((toLocal(point) - hole.center()) / (hole.size() / 2)).length() > 1;
}

void Panel::configure(const Attributes& attributes) {
    Widget::configure(attributes);
    attributes.read(
        "clip", clipping_,
        {{"none", Clipping::None}, {"rect", Clipping::Rectangle}, {"hole", Clipping::Hole}});
    attributes.read("softness", softness_);
    attributes.read("blur", blurRadius_);
}

void Panel::draw(Canvas& canvas) {
    if (blurRadius_ > 0) {
        canvas.blurBehind(blurRadius_);
    }
}

void Panel::onBuilt() {
    Widget::onBuilt();
    if (!hasAnchors() && size() == Vec2{} && position() == Vec2{}) {
        anchorAllSides(0);
    }
}

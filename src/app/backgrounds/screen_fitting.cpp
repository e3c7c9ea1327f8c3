/*
 * Fits pictures and widgets to the screen or to a surrounding widget. Two of the components leave
 * this to the widget's own fit and fill settings, while FullScreenHeight checks its parent's
 * height on every update and CenterFillBackground computes a size when refreshed.
 */
#include "app/backgrounds/screen_fitting.h"

#include "platform/base/arithmetic.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

REGISTER_COMPONENT(FullScreenBackground);
REGISTER_COMPONENT(FullScreenHeight);
REGISTER_COMPONENT(CenterFillBackground);
REGISTER_COMPONENT(AnchorFullScreen);

namespace {

constexpr float FILL_OVERSHOOT = 10;
constexpr float ANCHOR_PADDING = 5;

} // namespace

void FullScreenBackground::onCreated() {
    background_->setFit(SpriteWidget::Fit::Cover);
    background_->fill(AnchorTarget::Screen);
}

void FullScreenBackground::setBackground(const Ref<Sprite>& sprite) {
    // An empty sprite is ignored and the present picture stays.
    if (sprite) {
        background_->setSprite(sprite);
    }
}

void FullScreenHeight::onCreated() {
    background_->setFit(SpriteWidget::Fit::Stretch);
    background_->setWidth(background_->width());
    // The search starts at the parent, so that it looks for a widget around this one.
    if (SceneObject* parent = sceneObject().parent()) {
        parentToAdjust_ = parent->findInParents<Widget>();
    }
}

void FullScreenHeight::refreshHeight() {
    // The initial -1 lets the first real height through; after that the widget is touched only
    // when the height changes.
    if (parentToAdjust_ && parentToAdjust_->height() != lastHeightAdjusted_) {
        lastHeightAdjusted_ = parentToAdjust_->height();
        background_->setHeight(lastHeightAdjusted_);
    }
}

void CenterFillBackground::refresh() {
    if (!background_->sprite()) {
        Log::error("An attribute was not set");
        return;
    }
    const Vec2 screen = UiRoot::size();
    const Vec2 natural = background_->sprite()->size();
    const float neededWidth = screen.x + FILL_OVERSHOOT;
    // For a 1000 by 800 screen and a 500 by 250 picture, the width needs 1010 / 2 = 505, so the
    // screen's 800 wins and the height becomes 810.
    const float height = std::max(neededWidth / (natural.x / natural.y), screen.y);
    background_->setSize({0, static_cast<float>(Math::roundToInt(height)) + FILL_OVERSHOOT});
}

void AnchorFullScreen::configure(const Attributes& attributes) {
    attributes.read("usePadding", usePadding_);
}

float AnchorFullScreen::inset() const {
    return usePadding_ ? -ANCHOR_PADDING : 0;
}

void AnchorFullScreen::AttachTo(Widget& root) {
    widget_->fill(root, inset());
}

void AnchorFullScreen::AttachToRoot() {
    widget_->fill(AnchorTarget::Screen, inset());
}

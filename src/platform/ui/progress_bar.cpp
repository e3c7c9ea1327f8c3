/*
 * Stores a clamped value and passes it to the child sprite that shows it, once building has found
 * that child.
 */
#include "platform/ui/progress_bar.h"

#include "platform/base/arithmetic.h"
#include "platform/scene/layouts.h"

REGISTER_ELEMENT(ProgressBar, "progress");

void ProgressBar::setValue(float value) {
    // Written so that the NaN of 0 / 0 shows as empty.
    value_ = value > 0 ? Math::clamp01(value) : 0;
    if (bar_) {
        bar_->setFillAmount(value_);
    }
}

void ProgressBar::configure(const Attributes& attributes) {
    SpriteWidget::configure(attributes);
    setValue(attributes.get<float>("value").value_or(value_));
}

void ProgressBar::onBuilt() {
    SpriteWidget::onBuilt();
    bar_ = &get<SpriteWidget>("bar");
    if (bar_->fillMode() == FillMode::None) {
        bar_->setFillMode(FillMode::Right);
    }
    // A value set before the child was found was only stored, so the fill gets it here.
    setValue(value_);
}

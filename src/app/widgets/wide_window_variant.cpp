/*
 * Compares the screen's width with the column's on creation and at late updates, and switches the
 * variant only when the answer changes.
 */
#include "app/widgets/wide_window_variant.h"

#include "platform/ui/ui_root.h"

REGISTER_COMPONENT(WideWindowVariant);

bool WideWindowVariant::isWide() {
    // Half a unit spares a window of exactly 9:16 its rounding.
    return UiRoot::size().x > UiRoot::columnRect().width() + 0.5f;
}

void WideWindowVariant::onCreated() {
    follow();
}

void WideWindowVariant::onLateUpdate() {
    follow();
}

void WideWindowVariant::follow() {
    const bool isWide = WideWindowVariant::isWide();
    // `isWide_` starts empty, so the first call sets a state whichever way the answer falls.
    if (isWide_ == isWide) {
        return;
    }
    isWide_ = isWide;
    states_->setState(isWide ? "Wide" : "Narrow");
}

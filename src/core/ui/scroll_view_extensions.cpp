/*
 * Centres a scroll view on an object in one jump, then clamps it twice: at once and again a frame
 * later.
 */
#include "core/ui/scroll_view_extensions.h"

#include "platform/ui/scroll_view.h"

namespace ScrollViewExtenstions {

void restrict(ScrollView& view) {
    view.restrictWithinBounds();
}

// The `Ref` keeps the view alive until the routine resumes.
Routine restrictNextFrame(Ref<ScrollView> view) {
    co_yield NextFrame{};
    restrict(*view);
}

void centerOn(ScrollView& view, const SceneObject& target) {
    view.resetPosition();
    if (!view.shouldMove()) {
        return;
    }
    view.moveRelative(view.clipRegion().center() - target.transformTo(view).origin);
    restrict(view);
    runRoutine(restrictNextFrame(&view));
}

} // namespace ScrollViewExtenstions

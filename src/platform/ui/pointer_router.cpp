/*
 * Turns one finger's presses, moves and releases into widget events, taps and scrolling. A press
 * picks the widget under it, which keeps the finger until the end even if the finger leaves it; a
 * drag that travels far enough also hands the motion to a scroll view around that widget.
 * Releasing and cancelling both end in the same routine, and only a release can click.
 */
#include "platform/ui/pointer_router.h"

#include "platform/ui/scroll_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_root.h"

namespace {

/// A finger that travels less than this still taps.
constexpr float SCROLL_THRESHOLD = 24;

ScrollView* scrollViewAround(const ScrollView& inner) {
    return inner.parent() ? inner.parent()->findInParents<ScrollView>() : nullptr;
}

} // namespace

void PointerRouter::press(Vec2 position) {
    // A press still held is ended first, at its own last position, before the pointer starts anew.
    cancel();
    hover(nullptr);
    isDown_ = true;
    pointer_ = {position, {}, position};
    Widget* widget = UiRoot::widgetAt(position);
    pressed_ = widget;
    if (TextField* field = TextField::focused(); field && field != widget) {
        field->unfocus();
    }
    if (!widget) {
        return;
    }
    // Touching a coasting view halts its fling; a spring runs on until a drag begins.
    if (ScrollView* view = widget->dragTarget()) {
        view->velocity_ = {};
    }
    widget->onPressChanged(true);
    widget->pressed.emit(pointer_);
}

void PointerRouter::move(Vec2 position) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    if (!isDown_) {
        hover(UiRoot::widgetAt(position));
        return;
    }
    if (scrolling_) {
        scrolling_->dragBy(pointer_.delta);
    } else if (pressed_) {
        scrollIfDragged(*pressed_);
    }
    // Asked again, since the scrolling above emits events whose handlers may drop the press.
    if (pressed_) {
        pressed_->dragged.emit(pointer_);
    }
}

void PointerRouter::scrollIfDragged(Widget& widget) {
    const Vec2 travel = pointer_.position - pointer_.pressPosition;
    if (travel.length() < SCROLL_THRESHOLD) {
        return;
    }
    // The innermost view that can move along the drag takes it, so a sideways drag in a vertical
    // list can reach a horizontal strip around it.
    for (ScrollView* view = widget.dragTarget(); view; view = scrollViewAround(*view)) {
        if (view->takesDrag(travel)) {
            scrolling_ = view;
            widget.onPressChanged(false);
            view->beginDrag();
            view->dragBy(pointer_.delta);
            return;
        }
    }
}

void PointerRouter::release(Vec2 position) {
    // The last stretch counts as a drag, and may still turn a tap into a scroll.
    if (isDown_ && position != pointer_.position) {
        move(position);
    }
    finish(false);
}

void PointerRouter::cancel() {
    finish(true);
}

void PointerRouter::finish(bool cancelled) {
    isDown_ = false;
    pointer_.delta = {};
    pointer_.cancelled = cancelled;
    // Both are taken out before anyone is told, so a handler that presses or cancels finds no
    // press left to end twice.
    Widget* widget = std::exchange(pressed_, nullptr).get();
    ScrollView* scrolled = std::exchange(scrolling_, nullptr).get();
    if (scrolled) {
        scrolled->endDrag();
    }
    if (!widget) {
        return;
    }
    widget->onPressChanged(false);
    widget->released.emit(pointer_);
    // A finger that stayed put taps what it pressed, even if that moved away under it, as a
    // pop-up's button does while the pop-up flies in; one that left the widget backs out.
    const bool stayedPut = (pointer_.position - pointer_.pressPosition).length() < SCROLL_THRESHOLD;
    if (!cancelled && !scrolled && widget->isActiveInTree() && widget->acceptsInput() &&
        (stayedPut || widget->containsWorldPoint(pointer_.position))) {
        widget->onClicked();
    }
}

void PointerRouter::wheel(Vec2 position, Vec2 notches) {
    Widget* widget = UiRoot::widgetAt(position);
    ScrollView* view = widget && !isDown_ ? widget->dragTarget() : nullptr;
    for (; view; view = scrollViewAround(*view)) {
        if (view->isDragEnabled() && view->shouldMove()) {
            view->wheelBy(notches);
            return;
        }
    }
}

void PointerRouter::hover(Widget* widget) {
    if (hovered_) {
        hovered_->onHoverChanged(false);
    }
    hovered_ = widget;
    if (widget) {
        widget->onHoverChanged(true);
    }
}

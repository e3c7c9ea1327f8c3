/*
 * Works out the scroll position that puts a world-space target in the middle of a scroll view, and
 * applies it at once, by a spring or through a tween. getTargetPosition joins the optional
 * clamping, the distance and the rounding, and most ways of moving the view rest on it;
 * smoothCenterOn uses the bare distance instead. Axes along which the view cannot move are
 * filtered by byAxes at each stage.
 */
#include "framework/ui/ui_kit_extensions.h"

#include "core/tween/custom_action.h"
#include "platform/base/arithmetic.h"
#include "platform/ui/scroll_view.h"

namespace {

const UCustomAction<ScrollView, float> TweenScrollHorizontal{"ScrollView", &ScrollView::scrollX,
                                                             &ScrollView::setScrollX};
const UCustomAction<ScrollView, float> TweenScrollVertical{"ScrollView", &ScrollView::scrollY,
                                                           &ScrollView::setScrollY};

/// Takes each axis from `moving` where the view moves along it, and from `still` elsewhere.
Vec2 byAxes(const ScrollView& view, Vec2 moving, Vec2 still) {
    return {view.canMoveHorizontally() ? moving.x : still.x,
            view.canMoveVertically() ? moving.y : still.y};
}

} // namespace

namespace UiKitExtensions {

Vec2 distanceToTarget(const ScrollView& view, Vec2 target) {
    // Positive when the target lies beyond the centre: a target at local x 300 with the clip
    // centre at 100 gives 200, and a view that only moves horizontally gives 0 for y.
    return byAxes(view, view.toLocal(target) - view.clipRegion().center(), {});
}

Vec2 clampTargetByScrollBounds(const ScrollView& view, Vec2 target) {
    const Rect content = view.content().worldTransform().apply(view.contentBounds());
    // Takes half the view's size off each side of the content, in world units. Content from 0 to
    // 1000 in a view 400 wide leaves 200 to 800, so a target at 950 becomes 800.
    const Rect allowed = content.grown(-view.worldTransform().apply(view.clipRegion()).size() / 2);
    const Vec2 clamped{Math::clamp(target.x, allowed.min.x, allowed.max.x),
                       Math::clamp(target.y, allowed.min.y, allowed.max.y)};
    // A fixed axis keeps the target as given, because its bounds may be crossed there: content 300
    // wide in a view 400 wide would allow 200 to 100.
    return byAxes(view, clamped, target);
}

Vec2 getTargetPosition(const ScrollView& view, Vec2 target, bool clamp) {
    const Vec2 aim = clamp ? clampTargetByScrollBounds(view, target) : target;
    // The content moves against the target, hence the minus: at scroll position -100, a target 200
    // past the centre needs -300.
    const Vec2 exact = view.scrollPosition() - distanceToTarget(view, aim);
    const Vec2 rounded{static_cast<float>(Math::roundToInt(exact.x)),
                       static_cast<float>(Math::roundToInt(exact.y))};
    // A fixed axis gets 0 here, not its current scroll position.
    return byAxes(view, rounded, {});
}

void centerOn(ScrollView& view, Vec2 target) {
    view.setScrollPosition(getTargetPosition(view, target, true));
}

void smoothCenterOn(ScrollView& view, Vec2 target, float strength) {
    // The goal is neither clamped nor rounded, and a fixed axis stays where it is because its
    // distance is 0.
    view.springTo(view.scrollPosition() - distanceToTarget(view, target), strength);
}

Task<bool> smoothCenterOnAsync(ScrollView& view, Vec2 target, float strength) {
    if (!view.shouldMove()) {
        return completedTask(true);
    }
    return view.springTo(getTargetPosition(view, target, true), strength);
}

Task<bool> smoothCenterOnAsync(ScrollView& view, const SceneObject& target, float strength) {
    return smoothCenterOnAsync(view, target.worldPosition(), strength);
}

void addDragScrollViewColliders(ScrollView& view, SceneObject& parent, bool includeInactive) {
    for (Widget* widget : parent.findAll<Widget>(includeInactive)) {
        if (widget->isTouchable()) {
            widget->setDragTarget(view);
        }
    }
}

void addDragScrollViewColliders(ScrollView& view) {
    // The view serves as its own parent, and inactive widgets are left out.
    addDragScrollViewColliders(view, view, false);
}

UTweenAction tweenScrollHorizontalFor(float duration, float targetX) {
    return TweenScrollHorizontal.createAction(duration, targetX);
}

UTweenAction tweenScrollHorizontalFor(float duration, const ScrollView& view,
                                      const SceneObject& target) {
    // The goal is computed when the action is built, so later movement of the target or the
    // content is not followed.
    return tweenScrollHorizontalFor(duration,
                                    getTargetPosition(view, target.worldPosition(), true).x);
}

UTweenAction tweenScrollVerticalFor(float duration, float targetY) {
    return TweenScrollVertical.createAction(duration, targetY);
}

UTweenAction tweenScrollVerticalFor(float duration, const ScrollView& view,
                                    const SceneObject& target) {
    return tweenScrollVerticalFor(duration,
                                  getTargetPosition(view, target.worldPosition(), true).y);
}

} // namespace UiKitExtensions

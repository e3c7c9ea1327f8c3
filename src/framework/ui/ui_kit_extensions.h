#pragma once

#include "platform/base/geometry.h"
#include "platform/base/task.h"

class SceneObject;
class ScrollView;
class UTweenAction;

/// Brings a target, given in world units, to the middle of a scroll view.
namespace UiKitExtensions {

/// From the view's centre, in the content's space; 0 on an axis that does not move.
Vec2 distanceToTarget(const ScrollView& view, Vec2 target);
/// The nearest target that keeps the view inside its content when it is centred.
Vec2 clampTargetByScrollBounds(const ScrollView& view, Vec2 target);
/// The whole-numbered scroll position that centres the target.
Vec2 getTargetPosition(const ScrollView& view, Vec2 target, bool clamp);

void centerOn(ScrollView& view, Vec2 target);
/// Springs towards the target even beyond the content's end.
void smoothCenterOn(ScrollView& view, Vec2 target, float strength);
/// True on arrival, and at once when the content fits; false when the spring was cut short.
Task<bool> smoothCenterOnAsync(ScrollView& view, Vec2 target, float strength);
Task<bool> smoothCenterOnAsync(ScrollView& view, const SceneObject& target, float strength);

/// Makes drags on the touchable widgets on and below `parent` move the view. Those inside a scroll
/// view do so anyway, unless they keep their drags.
void addDragScrollViewColliders(ScrollView& view, SceneObject& parent, bool includeInactive);
void addDragScrollViewColliders(ScrollView& view);

/// Tweens that act on the scroll view that they are run on.
UTweenAction tweenScrollHorizontalFor(float duration, float targetX);
UTweenAction tweenScrollHorizontalFor(float duration, const ScrollView& view,
                                      const SceneObject& target);
UTweenAction tweenScrollVerticalFor(float duration, float targetY);
UTweenAction tweenScrollVerticalFor(float duration, const ScrollView& view,
                                    const SceneObject& target);

} // namespace UiKitExtensions

#pragma once

#include "platform/base/routine.h"

class SceneObject;
class ScrollView;

/// Moves that keep a scroll view within its bounds while its content is still settling.
namespace ScrollViewExtenstions {

void restrict(ScrollView& view);
Routine restrictNextFrame(Ref<ScrollView> view);
/// Jumps so that the target is as near to the middle of the view as the content allows.
void centerOn(ScrollView& view, const SceneObject& target);

} // namespace ScrollViewExtenstions

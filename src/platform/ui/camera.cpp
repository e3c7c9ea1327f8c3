/*
 * Shows its children through the inverse of its own placement, so moving the camera right shifts
 * them left.
 */
#include "platform/ui/camera.h"

#include "platform/scene/layouts.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

REGISTER_ELEMENT(Camera, "camera");

namespace {

constexpr float MIN_SIZE = 0.01f;

} // namespace

void Camera::setOrthographicSize(float size) {
    // A scale of zero could not be inverted in `localTransform`.
    orthographicSize_ = std::max(size, MIN_SIZE);
    invalidateTransform();
    noteLayoutChange(LayoutReach::Place);
}

void Camera::layOut() {
    setSize(UiRoot::size());
    Widget::layOut();
}

Affine Camera::localTransform() const {
    return Affine::from(position(), rotation(), {orthographicSize_, orthographicSize_}).inverse();
}

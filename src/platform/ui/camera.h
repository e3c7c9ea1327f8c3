#pragma once

#include "platform/ui/widget.h"

/// A view onto a world of its own: its children are drawn and touched as it sees them.
///
/// Its position is the point of that world in the middle of the view. `toLocal` takes a screen
/// position into the world, and a child's `worldPosition` is where it appears on the screen.
class Camera : public Widget {
public:
    /// 1 at rest; 0.5 shows everything twice as large.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);

    void layOut() override;

private:
    Affine localTransform() const override;

    float orthographicSize_ = 1;
};

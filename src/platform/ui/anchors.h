#pragma once

#include "platform/base/weak.h"
#include "platform/ui/widget.h"

#include <array>
#include <optional>

/// The anchors of one widget, with what they were last applied to.
struct Widget::Anchors {
    std::optional<Anchor>& operator[](Side side) { return sides[static_cast<size_t>(side)]; }
    bool has(Side side) const { return sides[static_cast<size_t>(side)].has_value(); }
    bool stretchesX() const { return has(Side::Left) && has(Side::Right); }
    bool stretchesY() const { return has(Side::Bottom) && has(Side::Top); }

    std::array<std::optional<Anchor>, 4> sides;
    AnchorTarget target = AnchorTarget::Parent;
    /// Takes the place of `target`.
    Weak<Widget> targetWidget;
    /// The name of that widget, until the layout stands.
    std::optional<Attribute> targetName;
    /// The distance between opposite anchors.
    Vec2 span;
    std::optional<Rect> appliedTarget;
    Vec2 appliedSize;
    /// Among the widgets that the frame lays out again each time, for following `targetWidget`.
    bool isFollowing = false;
};

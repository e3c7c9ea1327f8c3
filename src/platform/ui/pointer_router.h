#pragma once

#include "platform/base/weak.h"
#include "platform/ui/widget.h"

/// Follows the one finger, and tells the widgets what it does to them. Positions are in world
/// units.
class PointerRouter {
public:
    void press(Vec2 position);
    void move(Vec2 position);
    void release(Vec2 position);
    void cancel();
    void wheel(Vec2 position, Vec2 notches);

    bool isDown() const { return isDown_; }
    Vec2 position() const { return pointer_.position; }
    Widget* pressedWidget() const { return pressed_.get(); }

private:
    void hover(Widget* widget);
    void scrollIfDragged(Widget& widget);
    void finish(bool cancelled);

    Pointer pointer_;
    Weak<Widget> pressed_;
    Weak<Widget> hovered_;
    Weak<ScrollView> scrolling_;
    bool isDown_ = false;
};

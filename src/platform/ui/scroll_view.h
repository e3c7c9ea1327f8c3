#pragma once

#include "platform/base/owned.h"
#include "platform/base/task.h"
#include "platform/ui/panel.h"

/// A window onto content that the player drags, flings and wheels.
///
/// Its children hang under `content()`, a widget of its own size whose position is the scroll
/// position: (0, 0) shows them where the layout put them.
class ScrollView : public Panel {
public:
    ScrollView();
    ~ScrollView() override;

    Widget& content() const { return *content_; }
    SceneObject& childHost() override { return *content_; }
    bool canMoveHorizontally() const { return movesX_; }
    bool canMoveVertically() const { return movesY_; }
    /// The box around the children, in the content's space.
    Rect contentBounds() const;
    /// Whether the content is larger than the view on an axis that moves.
    bool shouldMove() const;

    Vec2 scrollPosition() const { return content_->position(); }
    /// Goes there at once, within bounds or not, and stops every motion.
    void setScrollPosition(Vec2 position);
    float scrollX() const { return scrollPosition().x; }
    void setScrollX(float x) { setScrollPosition({x, scrollY()}); }
    float scrollY() const { return scrollPosition().y; }
    void setScrollY(float y) { setScrollPosition({scrollX(), y}); }
    void moveRelative(Vec2 offset) { setScrollPosition(scrollPosition() + offset); }
    /// Back to the start: the top left of the content.
    void resetPosition();
    /// The nearest position that shows nothing beyond the content.
    Vec2 clampPosition(Vec2 position) const;
    void restrictWithinBounds() { setScrollPosition(clampPosition(scrollPosition())); }

    /// Glides to a position; 8 is a brisk strength. The result is true when it arrived, and false
    /// when a drag, another move or the view's end cut it short.
    Task<bool> springTo(Vec2 position, float strength);

    /// Off, the player cannot scroll it; code still can.
    bool isDragEnabled() const { return dragEnabled_; }
    void setDragEnabled(bool enabled) { dragEnabled_ = enabled; }
    bool isDragging() const { return dragging_; }
    Event<> dragStarted;
    Event<> dragFinished;

    void configure(const Attributes& attributes) override;
    void layOut() override;

protected:
    /// While it rests at the start, its content's bounds place the content.
    bool layoutReadsChildren() const override { return restsAtStart_; }

private:
    friend class PointerRouter;
    class Motion;

    bool takesDrag(Vec2 worldTravel) const;
    void beginDrag();
    void dragBy(Vec2 worldDelta);
    void endDrag();
    void wheelBy(Vec2 notches);
    void advance(float seconds);
    void advanceSpring(float seconds);
    void coast(float seconds);
    void endSpring(bool arrived);
    Vec2 alongAxes(Vec2 vector) const;
    void onDestroyed() override;

    struct Spring;
    Ref<Widget> content_;
    Owned<Spring> spring_;
    Vec2 velocity_;
    Vec2 draggedThisFrame_;
    Pivot align_ = Pivot::TopLeft;
    Insets padding_;
    bool movesX_ = false;
    bool movesY_ = true;
    bool dragEnabled_ = true;
    bool dragging_ = false;
    /// Until somebody scrolls it, it stays at the start however its content changes.
    bool restsAtStart_ = true;
};

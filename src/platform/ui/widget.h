#pragma once

#include "platform/base/event.h"
#include "platform/base/owned.h"
#include "platform/base/weak.h"
#include "platform/scene/scene_object.h"

#include <optional>
#include <string>

class Canvas;
class Panel;
class ScrollView;

/// One of nine points of a rectangle: a widget's origin, or where content is aligned.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 pivotFraction(Pivot pivot);
void parseAttribute(const Attribute& attribute, Pivot& pivot);

enum class Side { Left, Bottom, Right, Top };

/// What a widget's anchors refer to, when it is not another widget.
enum class AnchorTarget { Parent, SafeArea, Column, Screen };

/// Ties a side of a widget to a line across the anchors' target.
struct Anchor {
    /// 0 is the target's left or bottom edge, 1 its right or top edge.
    float relative = 0;
    /// Added to that, rightwards or upwards.
    float offset = 0;
};

/// A touch, in world units.
struct Pointer {
    Vec2 position;
    /// Since the last event of this touch.
    Vec2 delta;
    Vec2 pressPosition;
    /// For a release that the player did not make, as when the game is paused.
    bool cancelled = false;
};

/// A scene object with a rectangle, which can be anchored, ordered, tinted and touched. By itself
/// it draws nothing.
class Widget : public SceneObject {
public:
    Widget();
    ~Widget() override;

    Vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    /// A side of 0 takes its natural length: that of the picture, the text or the content.
    void setSize(Vec2 size);
    void setWidth(float width);
    void setHeight(float height);
    Pivot pivot() const { return pivot_; }
    /// The position stays, so the rectangle moves.
    void setPivot(Pivot pivot);

    /// Its rectangle in its own space.
    Rect rect() const;
    /// The upright box around it in world units, or in the space of another object.
    Rect worldRect() const;
    Rect rectIn(const SceneObject& space) const;
    Vec2 worldCenter() const;
    bool containsWorldPoint(Vec2 point) const;

    /// Its order within its panel: what was set, or else its parent's.
    virtual int depth() const;
    virtual void setDepth(int depth);
    /// Keeps its depth that far from its parent's.
    virtual void setRelativeDepth(int offset);
    /// The nearest panel above it, or null.
    Panel* panel() const;

    /// Tints this widget alone; `setAlpha` also fades its children.
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    std::optional<Anchor> anchor(Side side) const;
    void setAnchor(Side side, std::optional<Anchor> anchor);
    void setAnchorTarget(AnchorTarget target);
    void setAnchorTarget(Widget& target);
    /// Anchors all four sides, `inset` within the target's, and takes that place at once.
    void fill(AnchorTarget target = AnchorTarget::Parent, float inset = 0);
    void fill(Widget& target, float inset = 0);
    /// Leaves it where it is, free of all anchors.
    void detachAnchors();
    /// Applies the anchors now. By themselves they act when the target or the size changes.
    void updateAnchors();
    /// Moves it together with its anchors.
    void moveBy(Vec2 offset);

    /// Whether it takes touches at all.
    bool isTouchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }
    /// A switch for a touchable widget that leaves its look alone. Off, touches pass through it.
    bool isInputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    virtual bool acceptsInput() const { return touchable_ && inputEnabled_; }
    /// The scroll view that a drag from here moves: the one that was set, or else the one around
    /// it.
    ScrollView* dragTarget();
    void setDragTarget(ScrollView& scrollView);
    /// Keeps its drags from every scroll view.
    void setKeepsDrag(bool keeps) { keepsDrag_ = keeps; }

    /// A touch stays with the widget it pressed until it is released, wherever it goes.
    Event<const Pointer&> pressed;
    Event<const Pointer&> dragged;
    Event<const Pointer&> released;
    /// After `released`, when the touch ended on the widget and scrolled nothing.
    Event<> clicked;

    /// Active and not faded out.
    bool isVisible() const;
    /// What a reader sees on it.
    virtual std::string visibleText() const { return {}; }
    virtual void draw(Canvas& /*canvas*/) {}

    void configure(const Attributes& attributes) override;
    void layOut() override;
    Widget* asWidget() final { return this; }
    /// A widget anchored to another than its parent follows it wherever that moves, which only
    /// the whole tree would tell: the frame lays each of them out again, before its pass.
    static void noteWidgetFollowers();
    virtual Panel* asPanel() { return nullptr; }

protected:
    /// The size it would like, given the sides that its size or its anchors fix (0 where none do).
    virtual Vec2 naturalSize(Vec2 /*fixed*/) { return {}; }
    /// With a size, it takes the room of its rectangle, whatever lies below it.
    bool roomFollowsChildren() const override { return size_ == Vec2{}; }
    /// Works its size out again, after the natural one has changed.
    void takeSize();
    /// Whether a side of it takes its natural length, neither given nor stretched by anchors.
    bool hasNaturalSide() const;
    bool hasAnchors() const { return static_cast<bool>(anchors_); }
    void anchorAllSides(float inset);
    /// Its colour with the inherited alpha.
    Color drawColor() const;
    /// Applies the anchors if what they depend on has changed.
    void followAnchors();

    virtual void onPressChanged(bool /*isPressed*/) {}
    virtual void onHoverChanged(bool /*isHovered*/) {}
    virtual void onClicked() { clicked.emit(); }
    void onLeavingParent() override;
    void onBuilt() override;
    void onDestroyed() override;

private:
    friend class DrawOrder;
    friend class PointerRouter;
    struct Anchors;

    Anchors& anchors();
    void configureAnchors(const Attributes& attributes);
    Rect anchorTargetRect() const;
    Vec2 fixedSize() const;
    Widget* parentWidget() const;

    Vec2 size_;
    Vec2 givenSize_;
    Color color_{1, 1, 1, 1};
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    bool depthIsRelative_ = true;
    bool touchable_ = false;
    bool inputEnabled_ = true;
    bool keepsDrag_ = false;
    Owned<Anchors> anchors_;
    Weak<ScrollView> dragTarget_;
};

/// The rectangle of a widget in the space of `space`; for an object without a size, `childBounds`.
std::optional<Rect> widgetBounds(SceneObject& object, const SceneObject& space);
/// The box around the bounds of the active children.
std::optional<Rect> childBounds(const SceneObject& object, const SceneObject& space);

/*
 * Turns what is set on a widget, its anchors and its ancestors into its size, rectangle, depth and
 * visibility. Size requests gather in `givenSize_`; `takeSize` weighs them against the anchors and
 * the natural size and stores the outcome in `size_`, from which the rectangle and bounds queries
 * start. The setters of size and pivot report a change through `noteLayoutChange`, those of depth
 * through `Stage::invalidateOrder`.
 */
#include "platform/ui/widget.h"

#include "platform/scene/layouts.h"
#include "platform/scene/stage.h"
#include "platform/ui/anchors.h"
#include "platform/ui/scroll_view.h"

REGISTER_ELEMENT(Widget, "widget");

namespace {

// An alpha of exactly this much still counts as invisible, because `isVisible` asks for more.
constexpr float INVISIBLE_ALPHA = 0.001f;

/// In the order of `Pivot`.
constexpr std::string_view PIVOT_NAMES[] = {
    "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"};

} // namespace

// Relies on the order of `Pivot`, three to a row from the top. `Right` is 5: column 2 and row 1,
// which gives (1, 0.5).
Vec2 pivotFraction(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

// The match is exact, and an unknown name leaves `pivot` as it was before the call to `fail`.
void parseAttribute(const Attribute& attribute, Pivot& pivot) {
    for (size_t i = 0; i < std::size(PIVOT_NAMES); ++i) {
        if (attribute.value == PIVOT_NAMES[i]) {
            pivot = static_cast<Pivot>(i);
            return;
        }
    }
    attribute.fail("is none of the nine pivots");
}

// Only a size of zero on both sides sends it on to the children. Otherwise the widget's own
// rectangle counts, even where children stick out of it.
std::optional<Rect> widgetBounds(SceneObject& object, const SceneObject& space) {
    if (const Widget* widget = object.asWidget(); widget && widget->size() != Vec2{}) {
        return widget->rectIn(space);
    }
    return childBounds(object, space);
}

// Recurses through `widgetBounds`. Without an active child that has bounds the result is empty
// rather than a zero rectangle, which would wrongly stretch the union towards the origin.
std::optional<Rect> childBounds(const SceneObject& object, const SceneObject& space) {
    std::optional<Rect> bounds;
    for (const Ref<SceneObject>& child : object.children()) {
        if (const auto box = child->isActive() ? widgetBounds(*child, space) : std::nullopt) {
            bounds = bounds ? bounds->united(*box) : *box;
        }
    }
    return bounds;
}

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::setSize(Vec2 size) {
    givenSize_ = size;
    takeSize();
}

// Passes on the given height, not the current one, so a height that was natural stays natural and
// may change with the new width.
void Widget::setWidth(float width) {
    setSize({width, givenSize_.y});
}

void Widget::setHeight(float height) {
    setSize({givenSize_.x, height});
}

// A stretched side takes the anchors' span in place of the given length, which stays stored in
// `givenSize_`.
Vec2 Widget::fixedSize() const {
    if (!anchors_) {
        return givenSize_;
    }
    return {anchors_->stretchesX() ? anchors_->span.x : givenSize_.x,
            anchors_->stretchesY() ? anchors_->span.y : givenSize_.y};
}

bool Widget::hasNaturalSide() const {
    const Vec2 fixed = fixedSize();
    return fixed.x <= 0 || fixed.y <= 0;
}

// A fixed side of 0 or less takes the natural length: (300, 0) with a natural size of (120, 40)
// becomes (300, 40).
void Widget::takeSize() {
    const Vec2 fixed = fixedSize();
    const Vec2 natural = naturalSize(fixed);
    const Vec2 size{fixed.x > 0 ? fixed.x : natural.x, fixed.y > 0 ? fixed.y : natural.y};
    if (size != size_) {
        size_ = size;
        noteLayoutChange();
    }
}

void Widget::setPivot(Pivot pivot) {
    if (pivot != pivot_) {
        pivot_ = pivot;
        noteLayoutChange();
    }
}

// The pivot is the origin. A size of (200, 100) with `TopLeft` reaches from (0, -100) to (200, 0).
Rect Widget::rect() const {
    const Vec2 min = -(size_ * pivotFraction(pivot_));
    return {min, min + size_};
}

Rect Widget::worldRect() const {
    return worldTransform().apply(rect());
}

Rect Widget::rectIn(const SceneObject& space) const {
    return transformTo(space).apply(rect());
}

Vec2 Widget::worldCenter() const {
    return toWorld(rect().center());
}

// Tests in local space, so a rotated widget is hit only within its true rectangle, not in the
// corners of its upright box.
bool Widget::containsWorldPoint(Vec2 point) const {
    return !worldRect().isEmpty() && rect().contains(toLocal(point));
}

Widget* Widget::parentWidget() const {
    for (SceneObject* above = parent(); above; above = above->parent()) {
        if (Widget* widget = above->asWidget()) {
            return widget;
        }
    }
    return nullptr;
}

Panel* Widget::panel() const {
    Widget* above = parentWidget();
    return !above ? nullptr : above->asPanel() ? above->asPanel() : above->panel();
}

// Offsets add up through the parents until a panel or a fixed depth ends the chain: an offset of 2
// below a widget at depth 5 gives 7, directly below a panel 2.
int Widget::depth() const {
    Widget* above = parentWidget();
    return depthIsRelative_ && above && !above->asPanel() ? above->depth() + depth_ : depth_;
}

void Widget::setDepth(int depth) {
    // The same number still matters when the depth was relative, since it then stops following the
    // parent.
    if (depth != depth_ || depthIsRelative_) {
        depth_ = depth;
        depthIsRelative_ = false;
        Stage::invalidateOrder();
    }
}

void Widget::setRelativeDepth(int offset) {
    depth_ = offset;
    depthIsRelative_ = true;
    Stage::invalidateOrder();
}

// A target that was set wins even over `keepsDrag_`.
ScrollView* Widget::dragTarget() {
    if (dragTarget_) {
        return dragTarget_.get();
    }
    return keepsDrag_ ? nullptr : findInParents<ScrollView>();
}

void Widget::setDragTarget(ScrollView& scrollView) {
    dragTarget_ = &scrollView;
}

bool Widget::isVisible() const {
    return isActiveInTree() && worldAlpha() > INVISIBLE_ALPHA;
}

Color Widget::drawColor() const {
    return color_.withAlpha(color_.a * worldAlpha());
}

void Widget::configure(const Attributes& attributes) {
    SceneObject::configure(attributes);
    attributes.read("size", givenSize_);
    attributes.read("width", givenSize_.x);
    attributes.read("height", givenSize_.y);
    attributes.read("pivot", pivot_);
    attributes.read("color", color_);
    attributes.read("touch", touchable_);
    attributes.read("keepsDrag", keepsDrag_);
    if (const auto depth = attributes.get<int>("depth")) {
        // The sign in the text decides: "+3" is an offset from the parent, while "3" and "-3" are
        // fixed depths.
        attributes.find("depth")->value.starts_with('+') ? setRelativeDepth(*depth)
                                                         : setDepth(*depth);
    }
    configureAnchors(attributes);
    // Comes last because it needs both the given size and the anchors.
    takeSize();
}

void Widget::layOut() {
    // Its own anchors go first, so that what is laid out below it finds its new rectangle.
    followAnchors();
    SceneObject::layOut();
}

void Widget::onDestroyed() {
    pressed.clear();
    dragged.clear();
    released.clear();
    clicked.clear();
}

/*
 * Scrolls by moving one content widget, under which the children hang, within limits computed from
 * the children's bounds. Each frame handles one motion at most: a spring towards a target first,
 * else the speed of a drag in progress, else coasting with friction and a pull back into bounds.
 * While the view rests at the start no motion runs, and layout places the content instead; setting
 * a position, springing or starting a drag ends that rest. Starting a drag or setting a position
 * also cuts a spring short.
 */
#include "platform/ui/scroll_view.h"

#include "platform/base/arithmetic.h"
#include "platform/base/main_loop.h"
#include "platform/scene/component.h"

#include <cmath>
#include <limits>

REGISTER_ELEMENT(ScrollView, "scroll");

namespace {

/// Rates are per second: what is left of a distance or a speed shrinks as e^(-rate * time).
constexpr float FRICTION_RATE = 3.5f;
constexpr float OVERSHOOT_FRICTION_RATE = 25;
constexpr float REBOUND_RATE = 13;
constexpr float VELOCITY_SMOOTHING_RATE = 25;
constexpr float MIN_SPEED = 8;
constexpr float ARRIVAL_DISTANCE = 0.5f;
/// How much of a drag is left once the content is pulled past its end.
constexpr float OVERSHOOT_DRAG = 0.4f;
constexpr float WHEEL_STEP = 160;

float decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

/// The position on one axis that keeps `content` over `view`, or aligns it when it is smaller.
float clampAxis(float position, float viewMin, float viewMax, float contentMin, float contentMax,
                float align) {
    // With a view from 0 to 100 and content from 0 to 300 the position runs from -200 to 0.
    // Content only 40 long gives lowest 60 and highest 0, which cannot bound anything, so align
    // 0.5 picks 30.
    const float lowest = viewMax - contentMax;
    const float highest = viewMin - contentMin;
    return lowest >= highest ? Math::lerp(highest, lowest, align)
                             : Math::clamp(position, lowest, highest);
}

/// What the view measures is what its content holds, wherever that lies in it.
class ScrollContent : public Widget {
    bool roomFollowsChildren() const override { return true; }
};

} // namespace

struct ScrollView::Spring {
    Vec2 target;
    float strength;
    Completion<bool> completion;
};

/// Moves the view on each frame.
class ScrollView::Motion : public Component {
    void onLateUpdate() override { view().advance(MainLoop::deltaTime()); }
    // No frames move the view while it is disabled, so a waiting caller hears false now.
    void onDisabled() override { view().endSpring(false); }
    ScrollView& view() const { return static_cast<ScrollView&>(sceneObject()); }
};

ScrollView::ScrollView() : content_(makeRef<ScrollContent>()) {
    content_->attachTo(*this);
    setClipping(Clipping::Rectangle);
    setTouchable(true);
    addComponent<Motion>();
}

ScrollView::~ScrollView() = default;

Rect ScrollView::contentBounds() const {
    const Rect bounds = childBounds(*content_, *content_).value_or(Rect{});
    return {bounds.min - Vec2{padding_.left, padding_.bottom},
            bounds.max + Vec2{padding_.right, padding_.top}};
}

bool ScrollView::shouldMove() const {
    const Vec2 excess = alongAxes(contentBounds().size() - clipRegion().size());
    return excess.x > ARRIVAL_DISTANCE || excess.y > ARRIVAL_DISTANCE;
}

void ScrollView::setScrollPosition(Vec2 position) {
    restsAtStart_ = false;
    velocity_ = {};
    content_->setPosition(position);
    endSpring(false);
}

void ScrollView::resetPosition() {
    setScrollPosition({});
    // Set after the call above, which clears it; layOut() then places the content.
    restsAtStart_ = true;
    layOut();
}

Vec2 ScrollView::clampPosition(Vec2 position) const {
    const Rect view = clipRegion();
    const Rect bounds = contentBounds();
    const Vec2 align = pivotFraction(align_);
    return alongAxes(
        {clampAxis(position.x, view.min.x, view.max.x, bounds.min.x, bounds.max.x, align.x),
         clampAxis(position.y, view.min.y, view.max.y, bounds.min.y, bounds.max.y, align.y)});
}

Task<bool> ScrollView::springTo(Vec2 position, float strength) {
    if (!isActiveInTree()) {
        // No frames would move it, and its caller must not hang.
        setScrollPosition(position);
        return completedTask(!isGone());
    }
    restsAtStart_ = false;
    velocity_ = {};
    // The new spring is in place and its task taken before the old one completes, so code that
    // this wakes may start yet another spring without mixing up the two.
    const Owned<Spring> replaced =
        std::exchange(spring_, Owned<Spring>::make(Spring{position, strength, {}}));
    const Task<bool> arrival = spring_->completion.task();
    if (replaced) {
        replaced->completion.complete(false);
    }
    return arrival;
}

void ScrollView::configure(const Attributes& attributes) {
    Panel::configure(attributes);
    std::pair<bool, bool> axes{movesX_, movesY_};
    attributes.read("axis", axes,
                    {{"x", {true, false}}, {"y", {false, true}}, {"xy", {true, true}}});
    movesX_ = axes.first;
    movesY_ = axes.second;
    attributes.read("align", align_);
    attributes.read("padding", padding_);
}

void ScrollView::layOut() {
    followAnchors();
    content_->setPivot(pivot());
    content_->setSize(size());
    SceneObject::layOut();
    if (restsAtStart_) {
        constexpr float FAR = std::numeric_limits<float>::max();
        // The children are laid out by now, so their bounds count. The far values clamp to the
        // largest x and the smallest y, which line up the left and top edges; content smaller than
        // the view goes by its alignment.
        content_->setPosition(clampPosition({FAR, -FAR}));
    }
}

bool ScrollView::takesDrag(Vec2 worldTravel) const {
    const bool isSideways = std::abs(worldTravel.x) > std::abs(worldTravel.y);
    return dragEnabled_ && (isSideways ? movesX_ : movesY_) && shouldMove();
}

void ScrollView::beginDrag() {
    dragging_ = true;
    draggedThisFrame_ = {};
    setScrollPosition(scrollPosition());
    dragStarted.emit();
}

void ScrollView::dragBy(Vec2 worldDelta) {
    if (!dragEnabled_) {
        return;
    }
    Vec2 step = alongAxes(worldTransform().inverse().applyToVector(worldDelta));
    // Judged before the step: past an end a drag of 10 moves 4, while the step that crosses the
    // end counts in full.
    if (clampPosition(scrollPosition()) != scrollPosition()) {
        step *= OVERSHOOT_DRAG;
    }
    draggedThisFrame_ += step;
    content_->setPosition(scrollPosition() + step);
}

void ScrollView::endDrag() {
    dragging_ = false;
    dragFinished.emit();
}

void ScrollView::wheelBy(Vec2 notches) {
    // A plain wheel also serves a strip that only moves sideways.
    const Vec2 direction{movesY_ ? -notches.x : notches.y - notches.x, -notches.y};
    // Quick notches add up from the spring's target: two go 320 units, however far the glide has
    // got.
    const Vec2 from = spring_ ? spring_->target : scrollPosition();
    springTo(clampPosition(from + direction * WHEEL_STEP), REBOUND_RATE);
}

void ScrollView::advance(float seconds) {
    if (seconds <= 0 || restsAtStart_) {
        return;
    }
    if (spring_) {
        advanceSpring(seconds);
    } else if (dragging_) {
        const Vec2 speed = std::exchange(draggedThisFrame_, {}) / seconds;
        // At 60 frames a second about a third of the new speed is mixed in, so a finger held still
        // before letting go lets the fling die away.
        velocity_ = lerp(speed, velocity_, decay(VELOCITY_SMOOTHING_RATE, seconds));
    } else {
        coast(seconds);
    }
}

void ScrollView::advanceSpring(float seconds) {
    const Vec2 target = spring_->target;
    const Vec2 next = lerp(target, scrollPosition(), decay(spring_->strength, seconds));
    // The decay only nears the target, so the last half unit is a jump.
    const bool arrived = distance(next, target) < ARRIVAL_DISTANCE;
    content_->setPosition(arrived ? target : next);
    if (arrived) {
        endSpring(true);
    }
}

void ScrollView::coast(float seconds) {
    const Vec2 position = scrollPosition() + velocity_ * seconds;
    const Vec2 bounded = clampPosition(position);
    // Past an end the stronger friction kills the fling, while the rebound below closes the gap:
    // an overshoot of 10 is about 8 after a sixtieth of a second.
    velocity_ *= decay(position == bounded ? FRICTION_RATE : OVERSHOOT_FRICTION_RATE, seconds);
    if (velocity_.length() < MIN_SPEED) {
        velocity_ = {};
    }
    const Vec2 next = lerp(bounded, position, decay(REBOUND_RATE, seconds));
    content_->setPosition(distance(next, bounded) < ARRIVAL_DISTANCE ? bounded : next);
}

void ScrollView::endSpring(bool arrived) {
    // Emptied first, so code woken by the completion can start a new spring that stays.
    if (const Owned<Spring> spring = std::move(spring_)) {
        spring->completion.complete(arrived);
    }
}

Vec2 ScrollView::alongAxes(Vec2 vector) const {
    return {movesX_ ? vector.x : 0, movesY_ ? vector.y : 0};
}

void ScrollView::onDestroyed() {
    Panel::onDestroyed();
    dragStarted.clear();
    dragFinished.clear();
}

/*
 * Places and sizes a widget by up to four optional anchors, each a share of a target rectangle
 * plus an offset. Changes go through `anchors()`, which forgets the target last applied, so that
 * `followAnchors` works everything out again instead of taking its shortcut. That method gets the
 * target in the parent's space, turns each axis into lines, takes the size and then sets the
 * position. Widgets anchored to another widget also stand in one shared list, which
 * `noteWidgetFollowers` walks to mark them for layout and to drop those that no longer follow. A
 * target given by name waits for `onBuilt`.
 */
#include "platform/ui/anchors.h"

#include "platform/base/strings.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

namespace {

/// Rounding in a chain of transforms must not count as a move of the target.
constexpr float TOLERANCE = 0.01f;

/// In the order of the attribute `fill`.
constexpr std::pair<std::string_view, Side> SIDE_NAMES[] = {
    {"left", Side::Left}, {"top", Side::Top}, {"right", Side::Right}, {"bottom", Side::Bottom}};

/// The widgets anchored to another widget, some of them gone or no longer anchored so.
std::vector<Weak<Widget>>& widgetFollowers() {
    // Never freed, so the list outlives every static object that might still reach it at exit.
    static auto* followers = new std::vector<Weak<Widget>>();
    return *followers;
}

bool isClose(const Rect& a, const Rect& b) {
    return distance(a.min, b.min) < TOLERANCE && distance(a.max, b.max) < TOLERANCE;
}

/// The anchor that lies a share of the target plus a distance inside the target's same side.
Anchor insetAnchor(Side side, float inset, float share = 0) {
    // High sides count back from the far end, so a positive inset points inwards on all four.
    // Right with inset 20 and share 0.25 gives {0.75, -20}: on a target from 0 to 400, the line
    // lies at 280.
    const bool isLow = side == Side::Left || side == Side::Bottom;
    return isLow ? Anchor{share, inset} : Anchor{1 - share, -inset};
}

/// "20", "50%", "50%-10" or "none".
std::optional<Anchor> parseAnchor(const Attribute& attribute, Side side) {
    if (attribute.value == "none") {
        return std::nullopt;
    }
    // "50%-10" splits into "50" and "-10", and "50%" leaves an empty last term, so its inset stays
    // 0. Without a percent sign, the whole value is the inset.
    const std::vector<std::string> terms = Strings::split(attribute.value, '%');
    float percent = 0;
    float inset = 0;
    if (terms.size() == 2) {
        parseAttribute(attribute.withValue(terms.front()), percent);
    }
    if (terms.size() != 2 || !terms.back().empty()) {
        parseAttribute(terms.size() == 2 ? attribute.withValue(terms.back()) : attribute, inset);
    }
    return insetAnchor(side, inset, percent / 100);
}

/// Where the anchors of one axis lie.
struct AxisLines {
    AxisLines(std::optional<Anchor> lowAnchor, std::optional<Anchor> highAnchor, float from,
              float to) {
        // On a target from 100 to 300, an anchor {0.5, -10} lies at 190.
        const auto line = [&](Anchor anchor) {
            return from + (to - from) * anchor.relative + anchor.offset;
        };
        if (lowAnchor) {
            low = line(*lowAnchor);
        }
        if (highAnchor) {
            high = line(*highAnchor);
        }
    }

    // Anchors that cross still give a small positive span, as zero means that the axis lacks one
    // of the two.
    float span() const { return low && high ? std::max(*high - *low, TOLERANCE) : 0; }
    // The position is that of the pivot. With size 50 and pivot 0.5, a low line at 100 gives 125,
    // and a lone high line at 300 gives 275. With both, the low one decides; with neither, the
    // widget stays where it is.
    float place(float current, float size, float pivot) const {
        return low ? *low + size * pivot : high ? *high - size * (1 - pivot) : current;
    }

    std::optional<float> low;
    std::optional<float> high;
};

} // namespace

// Creates the anchors on first use. Code that only reads them should use `anchors_`, since each
// call here costs a new placement.
Widget::Anchors& Widget::anchors() {
    if (!anchors_) {
        anchors_ = Owned<Anchors>::make();
    }
    // Whoever asks is about to change them.
    anchors_->appliedTarget.reset();
    noteLayoutChange();
    return *anchors_;
}

std::optional<Anchor> Widget::anchor(Side side) const {
    return anchors_ ? (*anchors_)[side] : std::nullopt;
}

void Widget::setAnchor(Side side, std::optional<Anchor> anchor) {
    anchors()[side] = anchor;
}

void Widget::setAnchorTarget(AnchorTarget target) {
    anchors().target = target;
    // A target widget takes precedence, so it has to go for the new target to count.
    anchors().targetWidget = nullptr;
}

void Widget::setAnchorTarget(Widget& target) {
    // `target` keeps its value underneath, and `anchorTargetRect` falls back to it once the widget
    // is gone.
    anchors().targetWidget = &target;
}

void Widget::fill(AnchorTarget target, float inset) {
    setAnchorTarget(target);
    anchorAllSides(inset);
    layOut();
}

void Widget::fill(Widget& target, float inset) {
    setAnchorTarget(target);
    anchorAllSides(inset);
    layOut();
}

void Widget::anchorAllSides(float inset) {
    for (const auto& [name, side] : SIDE_NAMES) {
        setAnchor(side, insetAnchor(side, inset));
    }
}

void Widget::detachAnchors() {
    // Brings position and size up to date first; the fixed size is then read while the anchors
    // still exist.
    followAnchors();
    givenSize_ = fixedSize();
    anchors_.reset();
    // A table that it sits in places it again.
    noteLayoutChange();
}

void Widget::updateAnchors() {
    if (anchors_) {
        // The shortcut in `followAnchors` compares only the target and the size, so it would miss
        // a change of pivot, for one.
        anchors_->appliedTarget.reset();
        followAnchors();
    }
}

void Widget::moveBy(Vec2 offset) {
    setPosition(position() + offset);
    // The offsets move along, or the next placement would undo the move. They are written through
    // `anchors_` because the position already agrees with them, so the applied target stays valid.
    for (const auto& [name, side] : SIDE_NAMES) {
        if (anchor(side)) {
            (*anchors_)[side]->offset +=
                side == Side::Left || side == Side::Right ? offset.x : offset.y;
        }
    }
}

void Widget::configureAnchors(const Attributes& attributes) {
    if (const Attribute* fill = attributes.find("fill")) {
        const std::vector<Attribute> words = fill->words();
        if (words.size() != 1 && words.size() != 2 && words.size() != 4) {
            fill->fail("takes one, two or four insets");
        }
        // Two insets "10 20" give left and right 10, top and bottom 20; four go left, top, right,
        // bottom.
        for (size_t i = 0; i < std::size(SIDE_NAMES); ++i) {
            const Side side = SIDE_NAMES[i].second;
            setAnchor(side, parseAnchor(words[i % words.size()], side));
        }
    }
    // Read after `fill`, so a single side overrides it, and "none" takes that side's anchor away.
    for (const auto& [name, side] : SIDE_NAMES) {
        if (const Attribute* attribute = attributes.find(name)) {
            setAnchor(side, parseAnchor(*attribute, side));
        }
    }
    const Attribute* target = attributes.find("anchorTo");
    if (!target) {
        return;
    }
    if (target->value == "screen") {
        setAnchorTarget(AnchorTarget::Screen);
    } else if (target->value == "column") {
        setAnchorTarget(AnchorTarget::Column);
    } else if (target->value == "safe") {
        setAnchorTarget(AnchorTarget::SafeArea);
    } else {
        // Kept as a whole attribute, so that `onBuilt` can still report a failure on it.
        anchors().targetName = *target;
    }
}

void Widget::onLeavingParent() {
    // Anchors that turned to the new parent would carry the widget off.
    if (anchors_ && anchors_->target == AnchorTarget::Parent && !anchors_->targetWidget) {
        anchors_->targetWidget = parentWidget();
    }
}

void Widget::onBuilt() {
    if (!anchors_ || !anchors_->targetName) {
        return;
    }
    const Attribute name = *std::exchange(anchors_->targetName, std::nullopt);
    // Searches outwards from the parent, so of several widgets with that name, one under the
    // nearest ancestor wins.
    for (SceneObject* above = parent(); above; above = above->parent()) {
        Widget* target =
            above->name() == name.value ? above->asWidget() : above->find<Widget>(name.value);
        if (target) {
            setAnchorTarget(*target);
            return;
        }
    }
    name.fail("is not a widget of this layout");
}

// The result is in the parent's space, or in world space without a parent. Needs `anchors_` to be
// set.
Rect Widget::anchorTargetRect() const {
    const Widget* target = anchors_->targetWidget.get();
    if (!target && anchors_->target == AnchorTarget::Parent) {
        target = parentWidget();
    }
    if (target) {
        return target == parent() ? target->rect()
               : parent()         ? target->rectIn(*parent())
                                  : target->worldRect();
    }
    // A widget anchored to its parent also ends up here when it has no parent widget, and gets the
    // safe area.
    const Rect world = anchors_->target == AnchorTarget::Screen   ? UiRoot::screenRect()
                       : anchors_->target == AnchorTarget::Column ? UiRoot::columnRect()
                                                                  : UiRoot::safeRect();
    return parent() ? parent()->worldTransform().inverse().apply(world) : world;
}

void Widget::noteWidgetFollowers() {
    // Nothing called in here may add to the list, as that would invalidate the iterators of
    // `erase_if`.
    std::erase_if(widgetFollowers(), [](const Weak<Widget>& follower) {
        Widget* widget = follower.get();
        if (!widget) {
            return true;
        }
        // Also once after its target has gone, so that it turns to what stands in its place. Only
        // what following moves or resizes tells the tables around it.
        widget->noteLayoutChange(LayoutReach::Within);
        const bool follows = widget->anchors_ && widget->anchors_->targetWidget;
        if (!follows && widget->anchors_) {
            // Lets `followAnchors` list the widget again if it later gets another target widget.
            widget->anchors_->isFollowing = false;
        }
        return !follows;
    });
}

void Widget::followAnchors() {
    if (!anchors_) {
        return;
    }
    Anchors& anchors = *anchors_;
    // The flag is raised only when there is a target widget, and keeps the widget from being
    // listed twice.
    if (anchors.targetWidget && !std::exchange(anchors.isFollowing, true)) {
        widgetFollowers().push_back(this);
    }
    const Rect target = anchorTargetRect();
    // Compares with the target last applied, not last seen, so tiny moves add up until they count.
    if (anchors.appliedTarget && isClose(*anchors.appliedTarget, target) &&
        anchors.appliedSize == size_) {
        return;
    }
    const AxisLines x(anchors[Side::Left], anchors[Side::Right], target.min.x, target.max.x);
    const AxisLines y(anchors[Side::Bottom], anchors[Side::Top], target.min.y, target.max.y);
    // The order matters: the span is stored before `takeSize`, and `place` needs the `size_` that
    // results.
    anchors.span = {x.span(), y.span()};
    takeSize();
    const Vec2 pivot = pivotFraction(pivot_);
    setPosition({x.place(position().x, size_.x, pivot.x), y.place(position().y, size_.y, pivot.y)});
    anchors.appliedTarget = target;
    anchors.appliedSize = size_;
}

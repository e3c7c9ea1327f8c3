#include "app/widgets/small_panels.h"

#include "app/scenes/scene_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

REGISTER_COMPONENT(SkipPanel);
REGISTER_COMPONENT(WidgetSizeFitGrid);
REGISTER_COMPONENT(RibbonFitsTitle);

namespace {

/// Between a ribbon and the widget that it keeps clear of.
constexpr float CLEARANCE = 8;
/// A title that keeps this share of its size on one line stays on one line.
constexpr float ONE_LINE_SHARE = 0.75f;
/// How much larger two lines must make a title than one line would.
constexpr float TWO_LINES_GAIN = 0.1f;

} // namespace

void SkipPanel::onCreated() {
    hide();
    tapToSkipButton_->signalOnClick().AddListener(this, [this] {
        signalOnSkipClick.Invoke();
        hide();
    });
}

void SkipPanel::showSkipPanel() {
    skipPanel_->setActive(true);
    skipPanel_->setDepth(ISceneLayer::NextDepth());
}

void WidgetSizeFitGrid::configure(const Attributes& attributes) {
    attributes.read("gridPadding", padding_);
}

void WidgetSizeFitGrid::onGridChanged() {
    const Vec2 cell = grid_->cellSize();
    const auto rows = static_cast<float>(grid_->children().size());
    widget_->setSize({padding_.left + std::trunc(cell.x) + padding_.right,
                      padding_.top + std::trunc(cell.y * rows) + padding_.bottom});
    grid_->setPosition(
        {(padding_.left - padding_.right) / 2, (padding_.bottom - padding_.top) / 2});
}

void RibbonFitsTitle::configure(const Attributes& attributes) {
    attributes.read("maxWidth", maxWidth_);
    attributes.read("clearOf", clearOf_);
}

void RibbonFitsTitle::onLateUpdate() {
    if (title_->text() == fittedText_) {
        return;
    }
    fittedText_ = title_->text();
    widen(0);
    raise(0);
    sceneObject().layOut();
    widen(extraWidth(ribbon_->width()));
    sceneObject().layOut();
    raise(extraHeight());
}

float RibbonFitsTitle::extraWidth(float layoutWidth) const {
    TextFormat oneLine = title_->block().format();
    oneLine.room = {};
    oneLine.wrap = false;
    oneLine.shrinkToFit = false;
    TextBlock measured = title_->block();
    measured.setFormat(oneLine);
    const float margins = layoutWidth - title_->width();
    const float widest = std::min(maxWidth_ > 0 ? maxWidth_ : holderWidth(), clearWidth());
    return std::clamp(measured.size().x + margins, layoutWidth, std::max(widest, layoutWidth)) -
           layoutWidth;
}

float RibbonFitsTitle::extraHeight() const {
    const TextFormat& format = title_->block().format();
    if (format.maxLines == 1 || !format.wrap || title_->text().empty()) {
        return 0;
    }
    // The size at which the title fits the width on one line, and that at which it does on two.
    const auto fitted = [&](int lines) {
        TextFormat measuring = format;
        measuring.room = {title_->width(), 0};
        measuring.shrinkToFit = true;
        measuring.maxLines = lines;
        TextBlock measured = title_->block();
        measured.setFormat(measuring);
        return std::pair{measured.fittedFontSize() / format.size, measured.size().y};
    };
    const float oneLine = fitted(1).first;
    const auto [twoLines, height] = fitted(2);
    if (oneLine >= ONE_LINE_SHARE || twoLines < oneLine + TWO_LINES_GAIN) {
        return 0;
    }
    return std::max(height - title_->height(), 0.0f);
}

/// In the ribbon's own units.
float RibbonFitsTitle::holderWidth() const {
    SceneObject* parent = ribbon_->parent();
    const Widget* holder = parent ? parent->asWidget() : nullptr;
    return holder ? holder->width() / ribbon_->scale().x : std::numeric_limits<float>::max();
}

/// As wide as the ribbon may grow about its middle without reaching the widget that it keeps
/// clear of, such as a pop-up's close button.
float RibbonFitsTitle::clearWidth() const {
    SceneObject* parent = ribbon_->parent();
    Widget* other = parent && !clearOf_.empty() ? parent->find<Widget>(clearOf_) : nullptr;
    if (!other || !other->isActive()) {
        return std::numeric_limits<float>::max();
    }
    const float middle = ribbon_->rectIn(*parent).center().x;
    const float room = other->rectIn(*parent).min.x - middle - CLEARANCE;
    return 2 * std::max(room, 0.0f) / ribbon_->scale().x;
}

/// An anchored ribbon moves both of its side anchors out; any other takes a new width.
void RibbonFitsTitle::widen(float extra) {
    const float change = extra - std::exchange(extra_, extra);
    Widget& ribbon = *ribbon_;
    const std::optional<Anchor> left = ribbon.anchor(Side::Left);
    const std::optional<Anchor> right = ribbon.anchor(Side::Right);
    if (left && right) {
        ribbon.setAnchor(Side::Left, Anchor{left->relative, left->offset - change / 2});
        ribbon.setAnchor(Side::Right, Anchor{right->relative, right->offset + change / 2});
        ribbon.updateAnchors();
    } else if (change != 0) {
        ribbon.setWidth(ribbon.width() + change);
    }
}

/// Upwards: the top edge rises, the lower one stays.
void RibbonFitsTitle::raise(float extra) {
    const float change = extra - std::exchange(raised_, extra);
    if (change == 0) {
        return;
    }
    Widget& ribbon = *ribbon_;
    if (const std::optional<Anchor> top = ribbon.anchor(Side::Top)) {
        ribbon.setAnchor(Side::Top, Anchor{top->relative, top->offset + change});
    }
    ribbon.setHeight(ribbon.height() + change);
    ribbon.updateAnchors();
}

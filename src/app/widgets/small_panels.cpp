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
    sceneObject().layOut();
    widen(extraWidth(ribbon_->width()));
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

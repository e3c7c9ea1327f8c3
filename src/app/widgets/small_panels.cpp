#include "app/widgets/small_panels.h"

#include "app/scenes/scene_layer.h"

#include <cmath>

REGISTER_COMPONENT(SkipPanel);
REGISTER_COMPONENT(WidgetSizeFitGrid);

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

/*
 * Toggles a bubble that lists a prize's contents: a click clears the shared place and, unless this
 * button's own bubble was open, builds a new one beside the button.
 */
#include "world_view/task_popup/prize_info_button.h"

REGISTER_COMPONENT(PrizeInfoButton);

void PrizeInfoButton::configure(const Attributes& attributes) {
    attributes.read("infoWidgetOffset", infoWidgetOffset_);
    attributes.read("bubble", bubbleTemplate_);
}

void PrizeInfoButton::init(TransactionItems items, SceneObject& infoWidgetPlace,
                           Alignment alignment) {
    items_ = std::move(items);
    infoWidgetPlace_ = &infoWidgetPlace;
    alignment_ = alignment;
    button_->signalOnClick().AddListener(this, [this] { showPrizes(); });
}

void PrizeInfoButton::showPrizes() {
    // Read before the children are destroyed, because the weak infoWidget_ goes empty with its
    // bubble. Another button's bubble leaves it empty, so one click replaces that bubble.
    const bool wasShown = static_cast<bool>(infoWidget_);
    infoWidgetPlace_->destroyChildren();
    if (wasShown || items_.empty()) {
        return;
    }
    infoWidgetPlace_->setWorldPosition(sceneObject().worldPosition() + infoWidgetOffset_);
    const auto bubble = instantiate<SceneObject>(bubbleTemplate_, *infoWidgetPlace_);
    infoWidget_ = bubble->findInChildren<PrizeViewersInfoWidget>();
    infoWidget_->init(items_, alignment_);
}

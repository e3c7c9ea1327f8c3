#include "world_view/room/room_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "platform/base/arithmetic.h"
#include "platform/ui/ui_root.h"

REGISTER_COMPONENT(RoomWorldViewer);

void RoomWorldViewer::init(const EpisodeRenderingInfo& renderingInfo) {
    renderingInfo_ = renderingInfo;
    // Against the safe area, whose width stays the same however the window is resized.
    scale_ = std::min(UiRoot::safeRect().width() / renderingInfo.roomSafeArea.width(), 1.0f);
    // A very tall screen is still filled.
    scale_ = std::max(scale_, UiRoot::size().y / renderingInfo.roomBorder.height());
    environmentRoot_->setScale(scale_);
    foregroundEnvironmentRoot_->setScale(scale_);

    // So that the tabs' backgrounds end where the room does.
    CombinedCenteredBackground::setPreferredForegroundWidth(
        Math::ceilToInt(roomBounds().width()) - CombinedCenteredBackground::SOFTNESS_WIDTH);
}

// The room fades out at its sides, on a screen that is wide enough to show them.
void RoomWorldViewer::onLateUpdate() {
    if (!renderingInfo_) {
        return;
    }
    const bool showsSides = UiRoot::size().x > roomBounds().width();
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(showsSides ? Panel::Clipping::Rectangle : Panel::Clipping::None);
        panel->setClipRegion(roomBounds());
        panel->setSoftness({CombinedCenteredBackground::SOFTNESS_WIDTH, 0});
    }
}

void RoomWorldViewer::setPanelVisible(bool isVisible) {
    roomPanel_->setActive(isVisible);
    roomForegroundPanel_->setActive(isVisible);
}

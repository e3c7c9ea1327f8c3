#include "world_view/map/room_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "platform/base/arithmetic.h"
#include "platform/ui/ui_root.h"

REGISTER_COMPONENT(RoomWorldViewer);

void RoomWorldViewer::init(const EpisodeRenderingInfo& renderingInfo) {
    renderingInfo_ = renderingInfo;
    // Against the safe area, whose width stays the same however the window is resized.
    scale_ = std::min(UiRoot::safeRect().width() / renderingInfo.roomSafeArea.width(), 1.0f);
    environmentRoot_->setScale(scale_);
    foregroundEnvironmentRoot_->setScale(scale_);

    // The soft edges are seen only on a screen that is wider than the room.
    constexpr int SOFTNESS = CombinedCenteredBackground::SOFTNESS_WIDTH;
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(Panel::Clipping::Rectangle);
        panel->setClipRegion(roomBounds());
        panel->setSoftness({SOFTNESS, 0});
    }
    if (UiRoot::size().x > roomBounds().width()) {
        CombinedCenteredBackground::preferredForegroundWidth =
            Math::ceilToInt(roomBounds().width()) - SOFTNESS;
    }
}

void RoomWorldViewer::setPanelVisible(bool isVisible) {
    roomPanel_->setActive(isVisible);
    roomForegroundPanel_->setActive(isVisible);
}

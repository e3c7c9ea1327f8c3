/*
 * Scales, places and clips the room's two roots alike, so that what is behind the hero and what is
 * in front of her stay aligned. init must run first, as it supplies the rendering info and the
 * scale from which clipToScreen works out the visible width. Later, onLateUpdate clips again when
 * the screen's size changes. Showing the room also hands its surroundings to a background found
 * among the scene's ancestors.
 */
#include "world_view/room/room_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "platform/base/arithmetic.h"
#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_root.h"

REGISTER_COMPONENT(RoomWorldViewer);

namespace {

constexpr const char* SCENE_BACKGROUND = "sceneBackground";

} // namespace

void RoomWorldViewer::configure(const Attributes& attributes) {
    attributes.read("blurPlaceholder", blurPlaceholder_);
}

void RoomWorldViewer::init(const EpisodeRenderingInfo& renderingInfo) {
    renderingInfo_ = renderingInfo;
    surroundings_ =
        renderingInfo.surroundings.empty() ? nullptr : Sprite::get(renderingInfo.surroundings);
    // The room's safe area as wide as the screen, never enlarged.
    const Vec2 screenUnits = UiRoot::size();
    // A safe area 1500 wide on a screen 1200 wide gives 0.8. For one 1000 wide the first term is
    // 1.2, and the second, at most 1, decides.
    scale_ = std::min(screenUnits.x / renderingInfo.roomSafeArea.width(),
                      UiRoot::safeRect().height() / screenUnits.y);
    environmentRoot_->setScale(scale_);
    foregroundEnvironmentRoot_->setScale(scale_);

    // Centred in what the phone's cut-outs leave of the screen.
    if (!basePosition_) {
        // Taken once, since the root has been moved by the time of a second init and the offsets
        // would add up.
        basePosition_ = environmentRoot_->position();
    }
    const Rect safe = Screen::safeArea();
    const Vec2 screen = Screen::size();
    // Half the difference between opposite margins: a cut-out of 100 pixels on the left alone
    // moves the room 50 pixels to the right, converted to units.
    const Vec2 offset =
        Vec2{safe.min.x - (screen.x - safe.max.x), safe.min.y - (screen.y - safe.max.y)} * 0.5f /
        UiRoot::pixelsPerUnit();
    environmentRoot_->setPosition(*basePosition_ + offset);
    foregroundEnvironmentRoot_->setPosition(*basePosition_ + offset);
    clipToScreen();
}

// A window may be resized while the room shows.
void RoomWorldViewer::onLateUpdate() {
    // Before init there is no rendering info, and clipToScreen reads it unchecked.
    if (renderingInfo_ && clippedScreen_ != UiRoot::size()) {
        clipToScreen();
        // The background fits itself to the room's new width now, not a frame late.
        if (roomPanel_->isActive()) {
            showSurroundings();
        }
    }
}

void RoomWorldViewer::clipToScreen() {
    clippedScreen_ = UiRoot::size();
    // A border 2000 wide at scale 0.8 takes 1600 units: a screen of 1800 clips it, one of 1600 or
    // less does not.
    const Vec2 border = renderingInfo_->roomBorder.size() * scale_;
    const bool isNarrowerThanScreen = UiRoot::size().x > border.x;
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(isNarrowerThanScreen ? Panel::Clipping::Rectangle
                                                : Panel::Clipping::None);
        panel->setSoftness({CombinedCenteredBackground::SOFTNESS_WIDTH, 0});
        panel->setClipRegion(Rect::around({}, border));
    }
    // So that the tabs' pictures end where the room does.
    CombinedCenteredBackground::setPreferredForegroundWidth(
        isNarrowerThanScreen
            ? Math::ceilToInt(border.x) - CombinedCenteredBackground::SOFTNESS_WIDTH
            : 0);
}

CombinedCenteredBackground* RoomWorldViewer::sceneBackground() const {
    // The search climbs from the parent, so the background found nearest to the room wins.
    for (SceneObject* above = sceneObject().parent(); above; above = above->parent()) {
        if (auto* background = above->find<CombinedCenteredBackground>(SCENE_BACKGROUND)) {
            return background;
        }
    }
    return nullptr;
}

void RoomWorldViewer::setPanelVisible(bool isVisible) {
    roomPanel_->setActive(isVisible);
    roomForegroundPanel_->setActive(isVisible);
    if (isVisible) {
        showSurroundings();
    }
}

void RoomWorldViewer::showSurroundings() {
    CombinedCenteredBackground* background = sceneBackground();
    if (!background) {
        return;
    }
    // With neither picture, the background keeps what it shows.
    if (surroundings_) {
        background->setBackground(surroundings_, CombinedCenteredBackground::Style::OnlyBackground,
                                  surroundings_);
    } else if (blurPlaceholder_) {
        background->setBackground(blurPlaceholder_,
                                  CombinedCenteredBackground::Style::OnlyBackground);
    }
}

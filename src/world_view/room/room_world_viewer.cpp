#include "world_view/room/room_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "platform/base/arithmetic.h"
#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_root.h"
#include "world_view/script/tasks_action_viewer.h"

#include <cmath>
#include <tuple>

REGISTER_COMPONENT(RoomWorldViewer);

namespace {

/// How far the room's edge fades into its mirrored sides.
constexpr float SIDES_SOFTNESS = 40;

} // namespace

void RoomWorldViewer::init(const EpisodeRenderingInfo& renderingInfo) {
    renderingInfo_ = renderingInfo;
    // The room's safe area as wide as the screen, never enlarged.
    const Vec2 screenUnits = UiRoot::size();
    scale_ = std::min(screenUnits.x / renderingInfo.roomSafeArea.width(),
                      UiRoot::safeRect().height() / screenUnits.y);
    environmentRoot_->setScale(scale_);
    foregroundEnvironmentRoot_->setScale(scale_);

    // Centred in what the phone's cut-outs leave of the screen.
    if (!basePosition_) {
        basePosition_ = environmentRoot_->position();
    }
    const Rect safe = Screen::safeArea();
    const Vec2 screen = Screen::size();
    const Vec2 offset =
        Vec2{safe.min.x - (screen.x - safe.max.x), safe.min.y - (screen.y - safe.max.y)} * 0.5f /
        UiRoot::pixelsPerUnit();
    environmentRoot_->setPosition(*basePosition_ + offset);
    foregroundEnvironmentRoot_->setPosition(*basePosition_ + offset);

    // So that the tabs' backgrounds end where the room does.
    CombinedCenteredBackground::setPreferredForegroundWidth(
        Math::ceilToInt(roomBounds().width()) - CombinedCenteredBackground::SOFTNESS_WIDTH);
    picturedScreen_.reset();
}

bool RoomWorldViewer::showsSides() const {
    return UiRoot::size().x > roomBounds().width();
}

bool RoomWorldViewer::isRoomStill() const {
    const TasksActionViewer* player = TasksActionViewer::Instance();
    const auto* camera = sceneObject().component<Camera>();
    return !(player && player->isTaskRunning()) && (!camera || camera->orthographicSize() == 1);
}

// The room fades out at its sides, on a screen that is wide enough to show them, into its own
// mirror image.
void RoomWorldViewer::onLateUpdate() {
    if (!renderingInfo_) {
        return;
    }
    const bool isWide = showsSides();
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(isWide ? Panel::Clipping::Rectangle : Panel::Clipping::None);
        panel->setClipRegion(roomBounds());
    }

    // A task's script places decor and moves the camera: the sides follow once it has ended.
    const TasksActionViewer* player = TasksActionViewer::Instance();
    const bool isTaskRunning = player && player->isTaskRunning();
    if (std::exchange(wasTaskRunning_, isTaskRunning) && !isTaskRunning) {
        picturedScreen_.reset();
    }
    if (!isWide) {
        showSides(false);
        picturedScreen_.reset();
    } else if (picturedScreen_ != UiRoot::size() && isRoomStill()) {
        pictureSides();
    }
}

void RoomWorldViewer::pictureSides() {
    picturedScreen_ = UiRoot::size();
    const Rect room = roomBounds();
    const Rect area = roomPanel_->worldTransform().apply(room);
    const Vec2 pixels{std::ceil(area.width() * UiRoot::pixelsPerUnit()),
                      std::ceil(area.height() * UiRoot::pixelsPerUnit())};
    if (pixels.x < 1 || pixels.y < 1) {
        return;
    }

    // Only the room itself, edge to edge: neither the hero, the pins nor the last picture.
    std::vector<std::pair<SceneObject*, float>> hidden;
    for (SceneObject* object :
         {heroPanel_.get(), pins_.get(), sidesPanel_.get(), edgesPanel_.get()}) {
        hidden.emplace_back(object, object->alpha());
        object->setAlpha(0);
    }
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(Panel::Clipping::None);
    }
    const Ref<Sprite> picture =
        Sprite::fromPicture("roomSides", UiRoot::capture(sceneObject(), area, pixels));
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(Panel::Clipping::Rectangle);
    }
    for (const auto& [object, alpha] : hidden) {
        object->setAlpha(alpha);
    }

    // Each side reaches under the room by the width of its fading edge. Over the border, a sharp
    // copy of the side is opaque, and it fades out into the room and into the blurred side.
    const float offset = room.width() - SIDES_SOFTNESS;
    for (const auto& [side, edge, picturePart, toward] :
         {std::tuple{leftSide_.get(), leftEdge_.get(), leftEdgePicture_.get(), -1.0f},
          std::tuple{rightSide_.get(), rightEdge_.get(), rightEdgePicture_.get(), 1.0f}}) {
        for (SpriteWidget* copy : {side, picturePart}) {
            copy->setSprite(picture);
            copy->setSize(room.size());
            copy->setPosition({room.center().x + toward * offset, room.center().y});
        }
        const float border = toward < 0 ? room.min.x : room.max.x;
        edge->setClipping(Panel::Clipping::Rectangle);
        edge->setClipRegion(Rect{{border - SIDES_SOFTNESS, room.min.y - room.height()},
                                 {border + SIDES_SOFTNESS, room.max.y + room.height()}});
        edge->setSoftness({SIDES_SOFTNESS, 0});
    }
    leftShade_->setFlipX(true);
    showSides(true);
}

void RoomWorldViewer::showSides(bool isShown) {
    for (Panel* panel : {sidesPanel_.get(), edgesPanel_.get()}) {
        panel->setAlpha(isShown ? 1 : 0);
    }
}

void RoomWorldViewer::setPanelVisible(bool isVisible) {
    roomPanel_->setActive(isVisible);
    roomForegroundPanel_->setActive(isVisible);
    sidesPanel_->setActive(isVisible);
    edgesPanel_->setActive(isVisible);
}

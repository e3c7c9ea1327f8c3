#include "world_view/room/room_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "platform/base/arithmetic.h"
#include "platform/device/application.h"
#include "platform/render/sprite.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_root.h"
#include "world_view/script/tasks_action_viewer.h"

#include <cmath>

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
        panel->setSoftness({SIDES_SOFTNESS, 0});
    }

    // A task's script places decor and moves the camera: the sides follow once it has ended.
    const TasksActionViewer* player = TasksActionViewer::Instance();
    const bool isTaskRunning = player && player->isTaskRunning();
    if (std::exchange(wasTaskRunning_, isTaskRunning) && !isTaskRunning) {
        picturedScreen_.reset();
    }
    if (!isWide) {
        sidesPanel_->setAlpha(0);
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
    for (SceneObject* object : {heroPanel_.get(), pins_.get(), sidesPanel_.get()}) {
        hidden.emplace_back(object, object->alpha());
        object->setAlpha(0);
    }
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(Panel::Clipping::None);
    }
    const Ref<Sprite> picture =
        Sprite::fromImage("roomSides", UiRoot::capture(sceneObject(), area, pixels));
    for (Panel* panel : {roomPanel_.get(), roomForegroundPanel_.get()}) {
        panel->setClipping(Panel::Clipping::Rectangle);
    }
    for (const auto& [object, alpha] : hidden) {
        object->setAlpha(alpha);
    }

    for (SpriteWidget* side : {leftSide_.get(), rightSide_.get()}) {
        side->setSprite(picture);
        side->setSize(room.size());
        side->setY(room.center().y);
    }
    // Under the whole of the room's fading edge: where they covered only part of it, the window's
    // clear colour showed through as a pale seam. Their own blurred border lies under the room.
    const float offset = room.width() - SIDES_SOFTNESS;
    leftSide_->setX(room.center().x - offset);
    rightSide_->setX(room.center().x + offset);
    leftShade_->setFlipX(true);
    sidesPanel_->setAlpha(1);
}

void RoomWorldViewer::setPanelVisible(bool isVisible) {
    roomPanel_->setActive(isVisible);
    roomForegroundPanel_->setActive(isVisible);
    sidesPanel_->setActive(isVisible);
}

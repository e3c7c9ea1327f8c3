#pragma once

#include "platform/ui/widgets.h"
#include "world/content/episode_package.h"

/// Fits the room to the screen, and holds the two roots under which it is drawn: one behind the
/// hero and one in front of her.
class RoomWorldViewer : public Component {
public:
    void init(const EpisodeRenderingInfo& renderingInfo);

    SceneObject& roomEnvironmentTransform() const { return *environmentRoot_; }
    SceneObject& roomForegroundTransform() const { return *foregroundEnvironmentRoot_; }
    /// Room units to those of the camera's world.
    float scale() const { return scale_; }
    Rect toWorld(const Rect& inRoom) const { return {inRoom.min * scale_, inRoom.max * scale_}; }
    Rect roomBounds() const { return toWorld(renderingInfo_->roomBorder); }
    Vec2 getRoomPinCorrectPosition(Vec2 position) const { return position * scale_; }

    void setPanelVisible(bool isVisible);

private:
    void onLateUpdate() override;

    Child<Panel> roomPanel_{this, "roomPanel"};
    Child<Panel> roomForegroundPanel_{this, "roomForegroundPanel"};
    Child<SceneObject> environmentRoot_{this, "environmentRoot"};
    Child<SceneObject> foregroundEnvironmentRoot_{this, "foregroundEnvironmentRoot"};
    std::optional<EpisodeRenderingInfo> renderingInfo_;
    float scale_ = 1;
};

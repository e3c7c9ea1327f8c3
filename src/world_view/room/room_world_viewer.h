#pragma once

#include "platform/ui/widgets.h"
#include "world/content/episode_package.h"

/// Fits the room to the screen, and holds the two roots under which it is drawn: one behind the
/// hero and one in front of her. A window wider than the room sees it go on at both sides in its
/// mirror image, taken afresh whenever the room may have changed.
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
    bool showsSides() const;
    /// Whether the room is at rest as the player sees it, and so may be pictured.
    bool isRoomStill() const;
    void pictureSides();
    void showSides(bool isShown);

    Child<Panel> roomPanel_{this, "roomPanel"};
    Child<Panel> roomForegroundPanel_{this, "roomForegroundPanel"};
    Child<SceneObject> environmentRoot_{this, "environmentRoot"};
    Child<SceneObject> foregroundEnvironmentRoot_{this, "foregroundEnvironmentRoot"};
    Child<Panel> sidesPanel_{this, "roomSides"};
    Child<SpriteWidget> leftSide_{this, "roomSides/leftSide"};
    Child<SpriteWidget> rightSide_{this, "roomSides/rightSide"};
    Child<SpriteWidget> leftShade_{this, "roomSides/leftSide/shade"};
    Child<Panel> edgesPanel_{this, "roomEdges"};
    Child<Panel> leftEdge_{this, "roomEdges/leftEdge"};
    Child<Panel> rightEdge_{this, "roomEdges/rightEdge"};
    Child<SpriteWidget> leftEdgePicture_{this, "roomEdges/leftEdge/picture"};
    Child<SpriteWidget> rightEdgePicture_{this, "roomEdges/rightEdge/picture"};
    Child<Panel> heroPanel_{this, "heroPanel"};
    Child<Panel> pins_{this, "pins"};
    std::optional<EpisodeRenderingInfo> renderingInfo_;
    float scale_ = 1;
    /// Where the layout puts the roots, before the safe area moves them.
    std::optional<Vec2> basePosition_;
    /// The screen that the sides were pictured for; empty while they must be pictured again.
    std::optional<Vec2> picturedScreen_;
    bool wasTaskRunning_ = false;
};

#pragma once

#include "platform/ui/widgets.h"
#include "world/content/episode_package.h"

class CombinedCenteredBackground;

/// Fits the room to the screen, and holds the two roots under which it is drawn: one behind the
/// hero and one in front of her. On a screen wider than the room, the room fades out at its border
/// into its surroundings, or a blurred picture, that the scene's background spreads over the rest
/// of the screen.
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

    /// Showing the room also puts its surroundings on the scene's background.
    void setPanelVisible(bool isVisible);

private:
    void configure(const Attributes& attributes) override;
    void onLateUpdate() override;
    /// Clips the room at its border where the screen is wider than it.
    void clipToScreen();
    /// Puts the surroundings, or the blurred picture, on the scene's background.
    void showSurroundings();
    /// The full-screen background of the scene that shows the room, if it has one.
    CombinedCenteredBackground* sceneBackground() const;

    Child<Panel> roomPanel_{this, "roomPanel"};
    Child<Panel> roomForegroundPanel_{this, "roomForegroundPanel"};
    Child<SceneObject> environmentRoot_{this, "environmentRoot"};
    Child<SceneObject> foregroundEnvironmentRoot_{this, "foregroundEnvironmentRoot"};
    Ref<Sprite> blurPlaceholder_;
    Ref<Sprite> surroundings_;
    std::optional<EpisodeRenderingInfo> renderingInfo_;
    float scale_ = 1;
    /// Where the layout puts the roots, before the safe area moves them.
    std::optional<Vec2> basePosition_;
    /// The screen that the clipping was set for, so that it can follow a resized window.
    std::optional<Vec2> clippedScreen_;
};

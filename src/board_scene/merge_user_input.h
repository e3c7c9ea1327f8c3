#pragma once

#include "platform/base/geometry.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

class DraggableNode;
class GameScene;
class MergeInputHandler;
class Widget;
enum class SpecialDropPoint;
struct Pointer;

/// Turns touches on the board into taps, drags and drops, and ticks the open board every frame. It
/// sits on the widget whose own space is board space.
class MergeUserInput : public Component {
public:
    /// In cells.
    static constexpr float MIN_MOVEMENT_FOR_DRAG = 0.3f;

    MergeUserInput();
    ~MergeUserInput() override;

    /// Without a drop zone nothing can be dropped into the inventory.
    void init(MergeInputHandler& inputHandler, float cellSize, Widget* inventoryDropZone);
    void destroy();

    /// While it does not track touches, it holds the scene's in-game routes back.
    void startTrackingTouch();
    void stopTrackingTouch();
    bool isTrackingTouch() const { return isTrackingTouch_; }

    /// The content that the player is holding, if any.
    const Ref<DraggableNode>& touchNode() const { return touchNode_; }
    bool isTouchActive() const { return touchNode_ != nullptr; }
    /// A world position in cells from the board's lower-left corner.
    Vec2 getGlobalPointCoordinates(Vec2 world) const;
    SpecialDropPoint getSpecialDropPoint(Vec2 world) const;

    void onPendingContentClick();

private:
    void onCreated() override;
    void onUpdate() override;
    void onPause(bool isPaused) override;

    /// Runs a step of a gesture. A fault in it reloads the game.
    void handle(void (MergeUserInput::*step)(const Pointer&), const Pointer& pointer);
    void touchStarted(const Pointer& pointer);
    void touchMoved(const Pointer& pointer);
    void touchEnded(const Pointer& pointer);
    void cancelTouch();

    Child<Widget> inputZone_{this};
    Weak<Widget> inventoryDropZone_;
    Ref<MergeInputHandler> inputHandler_;
    Ref<DraggableNode> touchNode_;
    Weak<GameScene> blockedScene_;
    Vec2 touchStartCoordinates_;
    float cellSize_ = 1;
    bool isTrackingTouch_ = false;
};

#pragma once

#include "board/game/board_presentation.h"
#include "board_scene/rendering/simple_item_widget.h"
#include "board_scene/rendering/table_rendering_info.h"
#include "core/tween/tween_action.h"
#include "platform/base/weak.h"

class ClosedChestWidget;
class EnergyOverlayWidget;
class MergeBasicAnimation;
class MixerItemOverlayWidget;
class MixerItemPopUp;
class TaskItemOverlayWidget;
class TimeConstraintWidget;
class UTweenManager;
class Widget;
enum class ItemRequirementState;

/// One content on the board: its picture with the overlays that its state calls for, and how it
/// moves. Of two animations of the same kind the later wins.
class CellContentRenderer : public Component {
public:
    /// Builds the picture and the overlays for the cell's content, and stands at the point.
    void init(MergeBasicAnimation& renderingApi, const MergeCell& cell, Point point);

    const Ref<MergeCellContent>& currentContent() const { return content_; }
    /// False on a floor that is not shown, and under a cloud.
    bool isActive() const { return sceneObject().isActiveInTree(); }

    /// False while it is dragged or flies.
    bool isAtRest() const { return isAtRest_; }

    // Moving

    void startItemDrag();
    /// In cells from the board's lower-left corner.
    void setDragPosition(Vec2 position);
    void flyAndAttach(Point point);
    void showAppearAnimation(Point point);
    /// Pops up off the board, as the child of that object.
    void showAppearAnimationIn(SceneObject& place);
    /// Jumps out of `appear` and flies to the target, shining as it lands if asked to.
    Task<void> showProductionAnimation(TableUICoordinates target, TableUICoordinates appear,
                                       std::optional<MergeItemAnimationType> animationOnEnd,
                                       EasingCurve curve, float speed);
    /// Shrinks away towards the target, and is then destroyed.
    Task<void> destroyAnimated(TableUICoordinates target, bool overUi);

    // Drawing attention

    void showHintAnimation();
    void showGeneratorAnimation();
    void showSelectedAnimation();
    void playAnimation(MergeItemAnimationType type) { item_->playAnimation(type); }
    void setIsMergeable(bool isMergeable);
    void playIdleAnimation(IdleAnimationsType type);
    void stopEnergyAnimations();

    // Overlays

    /// Also brings a chest's pin and lock up to date.
    void updateTimeConstraint();
    void setTaskState(ItemRequirementState state);
    void showMixerOverlay(bool isShown);
    void showItemPopUp();
    /// Tells whether it was shown.
    bool hideItemPopUp();
    void invertPopUpState();
    void refreshItemPopUp();

private:
    /// Builds an overlay `share` of the item width wide and high, in the middle of `parent`.
    template <typename T>
    Ref<T> instantiateOverlay(std::string_view name, SceneObject& parent, float share) {
        Ref<T> overlay = instantiate<T>(name, parent);
        sizeOverlay(overlay->sceneObject(), share);
        return overlay;
    }
    void sizeOverlay(SceneObject& overlay, float share) const;
    void addCover();
    void addItemPopUp();
    void setDepth(ZDepth layer, Point point);
    void returnToNormal(Point point);
    void setMarksVisible(bool isVisible);
    void startFlight(ZDepth layer, Point point);
    UTweenAction flyTo(TableUICoordinates target, EasingCurve curve, float duration);
    float flightDuration(Vec2 from, TableUICoordinates target, float speed) const;
    void runScale(const UTweenAction& action);
    void stopMoving();
    void popUp();
    UTweenManager& tween() const;
    const TableRenderingInfo& info() const;
    void onDestroyed() override;

    Child<Widget> rootNode_{this};
    Child<Widget> contentNode_{this, "contentNode"};
    Child<SimpleItemWidget> item_{this};
    Weak<MergeBasicAnimation> renderingApi_;
    Ref<MergeCellContent> content_;
    // Each overlay is empty unless the content needs it.
    Ref<EnergyOverlayWidget> energyOverlay_;
    Ref<TaskItemOverlayWidget> taskItemOverlay_;
    Ref<TimeConstraintWidget> timer_;
    Ref<ClosedChestWidget> closedChest_;
    Ref<MixerItemOverlayWidget> mixerOverlay_;
    Ref<MixerItemPopUp> itemPopUp_;
    bool isAtRest_ = true;
    bool shouldShowPopUpAfterDrag_ = false;
};

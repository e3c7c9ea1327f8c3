#pragma once

#include <optional>
#include <vector>

#include "board/game/merge_mechanics.h"
#include "platform/base/weak.h"

class DraggableNode;
struct TableCloudInfo;
enum class FloorDirection;

/// The door through which touches and the info panel reach the move engine. It turns positions,
/// given in cells from the board's lower-left corner, into points on the floor shown, and applies
/// the limits that tutorials set. Once the game is over, everything here does nothing.
class MergeInputHandler final : public Object {
public:
    explicit MergeInputHandler(MergeGameRunner& gameRunner);

    bool allowInput = true;
    /// While false, items can be tapped but not dragged.
    bool allowDrag = true;
    /// While false, an item dropped on the inventory flies back.
    bool allowSpecialDrop = true;
    /// When set, only these cells can be touched and dropped on.
    std::optional<std::vector<Point>> onlyClickPoints;

    /// Null once the game is over.
    MergeGameRunner* gameRunner() const { return gameRunner_.get(); }
    bool isValidPoint(Point point) const;
    bool isTouchActive() const;

    // Touches

    /// Without a position it counts as a touch off the board.
    void triggerTouchStart(std::optional<Vec2> position);
    /// Takes hold of the content there; empty if there is none or it may not be touched.
    Ref<DraggableNode> startInteraction(Vec2 position);
    void triggerClick(const DraggableNode& node);
    void onDragStart();
    void onDrag(const DraggableNode& node, Vec2 position, SpecialDropPoint specialDropPoint);
    void triggerDrop(const DraggableNode& node, SpecialDropPoint specialDropPoint, Vec2 position);
    void onDragEnd();
    void triggerPendingContentClick();
    void unlockCloud(const TableCloudInfo& cloud);
    void changeFloor(FloorDirection direction);
    void onUpdate();
    void handleException(const std::exception& exception);

    // The info panel's actions on the selected cell

    /// Does nothing while server time is invalid.
    void speedUpActiveCell(int64_t timeAmount);
    void openChest();
    void unlockChest();
    void sellItem();
    void undoSoldItem();
    /// The item that an undo would bring back.
    const MergeItem* getNextUndoItem() const;
    void performBubbleAction(MergeBubbleAction action);
    void performRerollAction();
    void unblockActiveCell();
    void deleteActiveCell();
    void refreshActiveCell();
    void openMergeInfoPopUp();

private:
    bool takesInput() const { return gameRunner_ && allowInput; }
    Point pointAt(Vec2 position) const;
    MergeMechanics& mechanics() const;
    template <class Action, class... Args>
    void forward(Action action, Args... args);

    Weak<MergeGameRunner> gameRunner_;
};

enum class DragState { None, Click, Drag };

/// The content that a touch holds. If the board takes that content away meanwhile, the rest of the
/// gesture moves nothing.
class DraggableNode final : public Object {
public:
    DraggableNode(MergeInputHandler& inputHandler, const MergeCell& cell, bool canMove);

    Point startingPoint() const { return startingPoint_; }
    bool canMove() const { return canMove_; }
    DragState currentState() const { return currentState_; }

    void setDragState(DragState state);
    void setNewDragPosition(Vec2 position, SpecialDropPoint specialDropPoint);
    void triggerDragDrop(Vec2 position, SpecialDropPoint specialDropPoint);
    void triggerClick();
    /// Lets go without a move: a dragged content flies back.
    void cancel();

private:
    /// The game, for as long as the content still stands in its cell.
    MergeGameRunner* runnerIfHeld() const;

    Ref<MergeInputHandler> inputHandler_;
    Ref<MergeCellContent> content_;
    Point startingPoint_;
    bool canMove_;
    DragState currentState_ = DragState::None;
};
